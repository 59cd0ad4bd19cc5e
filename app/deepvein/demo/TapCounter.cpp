/*
 * Counts button clicks and answers each with new text, a pulse and a sound.
 */
#include "app/deepvein/demo/TapCounter.h"

#include <string>

#include "framework/log/Log.h"

namespace deepvein::demo {

void TapCounter::Wire(engine::Button& button, engine::Text& counter, engine::AudioSource& voice,
                      engine::AnimationPlayer& pulse) {
    _counter = counter;
    _voice = voice;
    _pulse = pulse;
    // The handler captures `this`, so it relies on this component being alive whenever the button
    // fires.
    button.Bind([this] { OnClick(); });
}

void TapCounter::OnClick() {
    ++_count;
    // Each target is checked separately, so one that is gone does not stop the count or the other
    // effects.
    if (engine::Text* counter = _counter.Get()) {
        counter->SetValue("Taps: <color=#FFD700>" + std::to_string(_count) + "</color>");
    }
    if (engine::AnimationPlayer* pulse = _pulse.Get()) {
        pulse->Play("Press");
    }
    if (engine::AudioSource* voice = _voice.Get()) {
        voice->Play();
    }
    Log::Info("Tap " + std::to_string(_count));
}

}  // namespace deepvein::demo
