#include "game/equipment/Equipment.h"

#include <cassert>

#include "framework/server/IServer.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

Equipment::Equipment(const EquipmentData& data, std::int64_t savedTimer, std::int64_t deltaTime,
                     IServer& server, std::shared_ptr<const engine::AudioClip> rewardClip)
    : _data(data),
      _timer(savedTimer - deltaTime > 0 ? savedTimer - deltaTime : 0),
      _rewardClip(std::move(rewardClip)) {
    // Nothing is raised here: followers read Timer when they first compute.
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnTime(); }));
    _subscriptions.push_back(server.DeltaTimeEvent().Subscribe(
        [this](std::int64_t delta) { OnSynchronizeTimer(delta); }));
}

void Equipment::PostInitialize(PopupFactory& popup) {
    _popup = popup;
}

void Equipment::AddWrapper(std::int32_t time, std::string description, bool isSound) {
    _timer = _timer + time;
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
    const std::int64_t left = _timer - delta;
    _timer = left > 0 ? left : 0;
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
