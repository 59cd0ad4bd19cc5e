#pragma once

#include <cstdint>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/Gradient.h"
#include "framework/values/SafeValue.h"
#include "game/ores/TapMultiplierBarSettings.h"

namespace deepvein::engine {
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class IMultiplierSource;
class ITapMultipliers;

// The boosts' tap multiplier shown on the ore as "x4" (nothing below x2), with the text and the
// ore picture tinted along a gradient, so faster tapping and tap boosts visibly heat the ore. It
// only shows the multiplier: the pickaxe applies it.
class TapMultiplierBar : public engine::Component {
public:
    // Builds the bar's text over the bottom of `ore`, whose picture it tints.
    static TapMultiplierBar& Template(engine::Node& ore, const TapMultiplierBarSettings& settings);

    TapMultiplierBar(engine::Text& value, engine::Image& ore, engine::Gradient gradient,
                     std::int32_t gradientCount);

    // Timer bonus (while active) x tap-for-time step x tap force x legendary tap force, each an
    // idle 1. Gloves, helmet and machines are left out.
    static std::int32_t GetMultiplier(const ITapMultipliers& boosts,
                                      const IMultiplierSource* tapForce,
                                      const IMultiplierSource* tapForceLegendary);

    std::int32_t Multiplier() const { return _multiplier; }

protected:
    void Awake() override;
    void OnDestroy() override { _subscriptions.clear(); }

private:
    void OnUpdate();

    engine::Text* _value;
    engine::Image* _ore;
    engine::Gradient _gradient;
    std::int32_t _gradientCount = 1;
    ITapMultipliers* _boosts = nullptr;
    IMultiplierSource* _tapForce = nullptr;
    IMultiplierSource* _tapForceLegendary = nullptr;
    SafeInt _multiplier = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
