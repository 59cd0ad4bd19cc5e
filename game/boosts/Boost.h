#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "framework/interfaces/IReward.h"
#include "framework/values/SafeValue.h"
#include "game/boosts/BoostData.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

class BoostFactory;
class IServer;

// One timed boost: runs while its Timer (whole seconds, counted down by the clock's heartbeat)
// is above 0, granted through an interstitial ad. Not saved: every boost is stopped after a
// restart.
class Boost : public IMultiplierSource, public IReward {
public:
    // Subscribes the countdown to the clock's heartbeat for the boost's whole life.
    Boost(const BoostData& data, BoostFactory& factory, IServer& server);
    Boost(const Boost&) = delete;
    Boost& operator=(const Boost&) = delete;

    const BoostData& Data() const { return _data; }
    std::int64_t Timer() const { return _timer; }

    // Starts or extends the boost by `time` seconds. One second more is added: the next
    // heartbeat eats it, so the countdown shows the full `time` first.
    void Add(std::int32_t time);

    // After the ad was watched: runs for BoostTime, and the next offer comes a full pause after
    // the boost ends.
    void Reward(bool isSound) override;
    // The ad failed or was not loaded: no boost, the next offer a full pause from now.
    void Invalid() override;

    bool IsRunning() const override { return Timer() > 0; }
    std::int32_t Bonus() const override { return _data.Bonus; }
    // Raised on every Add (also while running) and when the timer reaches 0.
    engine::EventView<> SwitchEvent() override { return engine::EventView<>(_switchEvent); }
    // Raised every second while the boost runs, with the new Timer.
    engine::EventView<std::int64_t> TimerChangeEvent() {
        return engine::EventView<std::int64_t>(_timerChangeEvent);
    }
    // Raised after each activation, for the quests and the statistics.
    engine::EventView<> QuestEvent() { return engine::EventView<>(_questEvent); }

private:
    void OnUpdateTime();

    engine::Event<> _switchEvent;
    engine::Event<std::int64_t> _timerChangeEvent;
    engine::Event<> _questEvent;
    BoostData _data;
    BoostFactory* _factory = nullptr;
    SafeLong _timer = 0;
    engine::Subscription _heartbeat;
};

}  // namespace deepvein
