#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace deepvein::demo {

// Counts the demo button's clicks: shows the count, pulses the button and plays the click.
class TapCounter : public engine::Component {
public:
    void Wire(engine::Button& button, engine::Text& counter, engine::AudioSource& voice,
              engine::AnimationPlayer& pulse);
    int Count() const { return _count; }

private:
    void OnClick();

    int _count = 0;
    engine::Ref<engine::Text> _counter;
    engine::Ref<engine::AudioSource> _voice;
    engine::Ref<engine::AnimationPlayer> _pulse;
};

}  // namespace deepvein::demo
