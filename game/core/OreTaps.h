#pragma once

#include <array>
#include <cstddef>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/EnumTapCounter.h"

namespace deepvein {

// The ore's taps on the game root, one event per counter, so the features that count taps
// (the boosts, the statistics, the quest, the tutorial) follow them without including the ore.
// The ore feature relays its ore's events here; each counter keeps the order the ore tells them.
class OreTaps : public engine::Component {
public:
    // The root's taps, added on first use: the followers may come before the ore.
    static OreTaps& Of(engine::Node& root) {
        OreTaps* taps = root.GetComponent<OreTaps>();
        return taps != nullptr ? *taps : root.AddComponent<OreTaps>();
    }

    // Relays every tap `taps` raises to `counter`'s followers (replacing a relay made before).
    void Relay(EnumTapCounter counter, engine::EventView<> taps) {
        engine::Event<>& event = _events.at(Index(counter));
        _relays.at(Index(counter)) = taps.Subscribe([&event] { event.Raise(); });
    }

    // After the tap's gold was added: where `counter` follows the ore.
    engine::EventView<> TapEvent(EnumTapCounter counter) {
        return engine::EventView<>(_events.at(Index(counter)));
    }

protected:
    void OnDestroy() override {
        for (engine::Subscription& relay : _relays) {
            relay = {};
        }
    }

private:
    static std::size_t Index(EnumTapCounter counter) { return static_cast<std::size_t>(counter); }

    std::array<engine::Event<>, kTapCounters> _events;
    std::array<engine::Subscription, kTapCounters> _relays;
};

}  // namespace deepvein
