/*
 * Counts one boost down on the server's heartbeat, raises events as it starts, ticks and stops,
 * and passes the ad's outcome to the factory as a new cooldown.
 */
#include "game/boosts/Boost.h"

#include "framework/log/Log.h"
#include "framework/server/IServer.h"
#include "game/boosts/BoostFactory.h"

namespace deepvein {

Boost::Boost(const BoostData& data, BoostFactory& factory, IServer& server)
    : _data(data), _factory(&factory) {
    _heartbeat = server.UpdateTimeEvent().Subscribe([this] { OnUpdateTime(); });
}

void Boost::OnUpdateTime() {
    // A stopped boost stays silent, so listeners hear 0 once, on the step down from 1.
    if (_timer < 1) {
        return;
    }
    _timer = _timer - 1;
    _timerChangeEvent.Raise(_timer);
    if (_timer == 0) {
        _switchEvent.Raise();
    }
}

void Boost::Add(std::int32_t time) {
    _timer = _timer + static_cast<std::int64_t>(time) + 1;
    _switchEvent.Raise();
    _factory->SpawnActiveBoost(*this);
    _questEvent.Raise();
}

void Boost::Reward(bool /*isSound*/) {
    Add(_data.BoostTime);
    _factory->SetCooldown(_data.BoostTime);
}

void Boost::Invalid() {
    Log::Warning("InterstitialAdInvalid");
    _factory->SetCooldown(0);
}

}  // namespace deepvein
