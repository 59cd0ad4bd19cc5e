/*
 * Moves a one-second counter up while charging and down while the bonus runs, both phases sharing
 * _seconds. Start has to come first, as it loads the charge time and the saved count.
 */
#include "game/boosts/TimerBonusCycle.h"

#include "game/boosts/BoostScreen.h"
#include "game/core/ProgrammerError.h"

namespace deepvein {

void TimerBonusCycle::Start(std::int32_t savedSeconds) {
    _chargeTime = _catalogue.TimerDefault;
    _seconds = savedSeconds;
}

void TimerBonusCycle::ShowBar(BoostScreen& screen, std::int32_t full) const {
    screen.SetTimerBonus(static_cast<float>(_seconds) / static_cast<float>(full));
}

void TimerBonusCycle::Step(BoostScreen& screen) {
    if (!_isActive) {
        if (_seconds < _chargeTime) {
            _seconds = _seconds + 1;
            ShowBar(screen, _chargeTime);
            return;
        }
        _isActive = true;
        _seconds = _catalogue.TimerDuration;
        _switchEvent.Raise();
        // With a TimerDuration of 10, SwitchEvent listeners see 10 seconds left and
        // ActivationEvent listeners see 9.
        Step(screen);  // the first active second counts at once
        _activationEvent.Raise();
        return;
    }
    if (_seconds > 0) {
        _seconds = _seconds - 1;
        ShowBar(screen, _catalogue.TimerDuration);
        return;
    }
    _isActive = false;
    _switchEvent.Raise();
    Step(screen);  // the charge restarts at 1 in the same second
}

void TimerBonusCycle::DivideChargeTime(std::int32_t bonus) {
    // Integer division drops the remainder, so 100 by 3 gives 33, and repeated calls compound
    // until Start reloads the catalogue's value.
    _chargeTime = _chargeTime / bonus;
    if (_chargeTime <= 0) {
        ProgrammerError("the seismograph divides the timer bonus's charge time to 0");
    }
}

}  // namespace deepvein
