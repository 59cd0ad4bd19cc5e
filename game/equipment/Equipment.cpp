#include "game/equipment/Equipment.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "framework/server/IServer.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {
namespace {

// `timer` less `elapsed`, never below 0; the document is outside input, so neither may overflow.
std::int64_t Less(std::int64_t timer, std::int64_t elapsed) {
    elapsed = std::max<std::int64_t>(elapsed, 0);
    return timer <= elapsed ? 0 : timer - elapsed;
}

}  // namespace

Equipment::Equipment(const EquipmentData& data, std::int64_t savedTimer, std::int64_t deltaTime,
                     IServer& server, std::shared_ptr<const engine::AudioClip> rewardClip)
    : _data(data), _timer(Less(savedTimer, deltaTime)), _rewardClip(std::move(rewardClip)) {
    // Nothing is raised here: followers read Timer when they first compute.
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnTime(); }));
    _subscriptions.push_back(server.DeltaTimeEvent().Subscribe(
        [this](std::int64_t delta) { OnSynchronizeTimer(delta); }));
}

void Equipment::Reload(std::int64_t savedTimer, std::int64_t deltaTime) {
    const bool wasRunning = IsRunning();
    _timer = Less(savedTimer, deltaTime);
    TimerUpdate();
    if (_timer > 0 && !wasRunning) {
        _switchEvent.Raise();
    }
}

void Equipment::PostInitialize(PopupFactory& popup) {
    _popup = popup;
}

void Equipment::AddWrapper(std::int32_t time, std::string description, bool isSound) {
    assert(time >= 0 && "a grant adds time");
    // Grants add up without a bound of their own; only the counter's range stops them.
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - _timer;
    _timer = _timer + std::min<std::int64_t>(std::max(time, 0), room);
    _timerChangeEvent.Raise(_timer);
    _switchEvent.Raise();
    assert(_popup && "AddWrapper before PostInitialize");
    if (_popup) {
        _popup->Reward(_data.Icon, std::move(description), isSound, _rewardClip);
    }
    _questEvent.Raise();
}

void Equipment::OnTime() {
    if (_timer <= 0) {
        return;
    }
    _timer = _timer - 1;
    TimerUpdate();
}

void Equipment::OnSynchronizeTimer(std::int64_t delta) {
    _timer = Less(_timer, delta);
    // Also when the piece was idle already: followers recompute after a clock jump.
    TimerUpdate();
}

void Equipment::TimerUpdate() {
    _timerChangeEvent.Raise(_timer);
    if (_timer == 0) {
        _switchEvent.Raise();
    }
}

}  // namespace deepvein
