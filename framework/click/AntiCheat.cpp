/*
 * Brings the engine's time scale back to the configured value on each fixed tick and, when
 * enabled, raises a click after a counted number of ticks.
 */
#include "framework/click/AntiCheat.h"

#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace deepvein {

void AntiCheat::FixedUpdate() {
    engine::Time& time = GetEngine().GetTime();
    if (_settings.isTimeScaled && time.Scale() != _settings.timeScale) {
        time.SetScale(_settings.timeScale);
    }
    const auto normal = static_cast<float>(_settings.defaultTimeScale);
    if (!_settings.isTimeScaled && time.Scale() != normal) {
        time.SetScale(normal);
    }
    if (_settings.isAutoClick) {
        ++_clickCounter;
        // With clickSpeed 5 the click comes on every fifth tick; 2.5 gives every third.
        if (_settings.clickSpeed <= static_cast<float>(_clickCounter)) {
            _clickCounter = 0;
            _clickEvent.Raise({0.0f, 0.0f});
        }
    }
}

}  // namespace deepvein
