#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "protocol/BigDoubleStruct.h"

namespace deepvein {

class IReward;

// The player's gold, the main currency: mined by taps and miners, spent on pickaxe and miner
// levels. Every change is announced so counters, buttons, quests and statistics follow it.
class Gold : public engine::Component {
public:
    // `icon` (a sprite id) and `rewardClip` are what the reward popup shows and plays.
    Gold(std::string icon, std::shared_ptr<const engine::AudioClip> rewardClip);

    void Initialize(const BigDoubleStruct& amount);
    // Checks that the popups exist, which they do only once the interface has been built.
    void PostInitialize();

    // Gold from play; `isCatch` for a caught tap bonus, `isTap` for a tap.
    void Add(const BigValue& amount, bool isCatch, bool isTap);
    // A reward: added, then shown in the reward popup (with its chime when `isSound`).
    void AddWrapper(const BigValue& amount, bool isSound);
    // Pays `amount` and grants `reward`, or refuses it through Invalid without changing anything.
    void SubWrapper(IReward& reward, const BigValue& amount);
    bool HasKey(const BigValue& amount) const { return _amount >= amount; }

    const BigValue& Amount() const { return _amount; }

    // After every change of the amount.
    engine::EventView<> UpdateEvent() { return engine::EventView<>(_updateEvent); }
    // With the amount added, on every addition: quest progress.
    engine::EventView<BigValue> QuestEvent() { return engine::EventView<BigValue>(_questEvent); }
    // On an addition from a caught tap bonus.
    engine::EventView<> CatchEvent() { return engine::EventView<>(_catchEvent); }
    // With the amount added, on every addition: the mined-gold statistics.
    engine::EventView<BigValue> StatisticEvent() {
        return engine::EventView<BigValue>(_statisticEvent);
    }
    // With the amount added, on an addition from a tap: the best-tap statistic.
    engine::EventView<BigValue> TapEvent() { return engine::EventView<BigValue>(_tapEvent); }

private:
    engine::Event<> _updateEvent;
    engine::Event<BigValue> _questEvent;
    engine::Event<> _catchEvent;
    engine::Event<BigValue> _statisticEvent;
    engine::Event<BigValue> _tapEvent;
    std::string _icon;
    std::shared_ptr<const engine::AudioClip> _rewardClip;
    BigValue _amount;
    bool _isPostInitialized = false;
};

}  // namespace deepvein
