#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

// Every multiplier one feature brings and another feature's model follows.
enum class EnumMultiplier {
    Respirator,
    Rope,
    Gloves,
    Helmet,
    WalkieTalkie,
    AdditionalMine,
    OxygenCylinders,
    Seismograph,
    DieselGenerator,
    MinersForce,
    MinersForceLegendary,
    MinersSpeed,
    TapForce,
    TapForceLegendary,
    AutoTaps,
    Count,
};

// The multiplier sources the features offer one another by kind, on the game root: the feature
// that owns a source offers how to reach it when it adds its components, the ones that follow it
// take it once everything is loaded, so neither includes the other.
class MultiplierSources : public engine::Component {
public:
    using Reach = std::function<IMultiplierSource&()>;

    // The root's sources, added on first use.
    static MultiplierSources& Of(engine::Node& root) {
        MultiplierSources* sources = root.GetComponent<MultiplierSources>();
        return sources != nullptr ? *sources : root.AddComponent<MultiplierSources>();
    }

    void Offer(EnumMultiplier kind, Reach reach) { _reach[Index(kind)] = std::move(reach); }
    // Offers the source `reach` answers of `owner`, a component on the root.
    template <class Owner, class Source>
    void Offer(EnumMultiplier kind, const Owner& owner, Source& (Owner::*reach)() const) {
        Offer(kind, [&owner, reach]() -> IMultiplierSource& { return (owner.*reach)(); });
    }
    // The source now, or null when no feature offers it: a missing source counts as idle.
    IMultiplierSource* Find(EnumMultiplier kind) const {
        const Reach& reach = _reach[Index(kind)];
        return reach ? &reach() : nullptr;
    }

private:
    static std::size_t Index(EnumMultiplier kind) { return static_cast<std::size_t>(kind); }

    std::array<Reach, static_cast<std::size_t>(EnumMultiplier::Count)> _reach{};
};

}  // namespace deepvein
