#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "framework/values/SafeValue.h"
#include "game/core/MultiplierSource.h"
#include "game/equipment/EquipmentData.h"

namespace deepvein {

class IServer;
class PopupFactory;

// One piece of equipment: runs, multiplying its part of the game by its bonus, while its timer
// of whole seconds is above zero. Time is granted by offers and adds up; it counts down with the
// server clock, in a lump after a resynchronisation, and by the time away when loaded.
class Equipment : public IMultiplierSource {
public:
    // `rewardClip` is what the reward popup plays after a grant with sound.
    Equipment(const EquipmentData& data, std::int64_t savedTimer, std::int64_t deltaTime,
              IServer& server, std::shared_ptr<const engine::AudioClip> rewardClip);
    Equipment(const Equipment&) = delete;
    Equipment& operator=(const Equipment&) = delete;

    // The reward popup needs the popup layer, which exists only after the load.
    void PostInitialize(PopupFactory& popup);

    // Takes another saved timer less the time away; followers hear of it as of a resynchronisation.
    void Reload(std::int64_t savedTimer, std::int64_t deltaTime);

    // Adds `time` seconds, then shows the grant (`description`) in the reward popup.
    void AddWrapper(std::int32_t time, std::string description, bool isSound);

    std::int64_t Timer() const { return _timer; }
    const EquipmentData& Data() const { return _data; }

    bool IsRunning() const override { return _timer > 0; }
    std::int32_t Bonus() const override { return _data.Bonus; }
    // When time was added, and when the timer reaches or is recalculated at 0.
    engine::EventView<> SwitchEvent() override { return engine::EventView<>(_switchEvent); }
    // With the remaining seconds, whenever the timer was recalculated.
    engine::EventView<std::int64_t> TimerChangeEvent() {
        return engine::EventView<std::int64_t>(_timerChangeEvent);
    }
    // After each time grant.
    engine::EventView<> QuestEvent() { return engine::EventView<>(_questEvent); }

private:
    void OnTime();
    void OnSynchronizeTimer(std::int64_t delta);
    void TimerUpdate();

    engine::Event<std::int64_t> _timerChangeEvent;
    engine::Event<> _switchEvent;
    engine::Event<> _questEvent;
    EquipmentData _data;
    SafeLong _timer;
    std::shared_ptr<const engine::AudioClip> _rewardClip;
    engine::Ref<PopupFactory> _popup;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
