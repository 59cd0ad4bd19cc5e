#include "app/deepvein/demo/TapCounter.h"

#include <string>

#include "engine/core/LogOutput.h"

namespace deepvein::demo {

void TapCounter::Wire(engine::Button& button, engine::Text& counter, engine::AudioSource& voice,
                      engine::AnimationPlayer& pulse) {
    counter_ = counter;
    voice_ = voice;
    pulse_ = pulse;
    button.Bind([this] { OnClick(); });
}

void TapCounter::OnClick() {
    ++count_;
    if (engine::Text* counter = counter_.Get()) {
        counter->SetValue("Taps: <color=#FFD700>" + std::to_string(count_) + "</color>");
    }
    if (engine::AnimationPlayer* pulse = pulse_.Get()) {
        pulse->Play("Press");
    }
    if (engine::AudioSource* voice = voice_.Get()) {
        voice->Play();
    }
    engine::LogOutput::Write("[Info]: Tap " + std::to_string(count_));
}

}  // namespace deepvein::demo
