/*
 * Builds the demo scene in code: mixer groups and a voice, then a canvas with texts, a button, a
 * floor and a falling bonus. Two components carry the behaviour afterwards. TapCounter links the
 * button to the counter, pulse and sound, and FallingBonus reports to the status text when it
 * meets the floor. They find their clip and floor by name and tag, so the strings here must match
 * the ones they use.
 */
#include "app/deepvein/demo/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/deepvein/demo/FallingBonus.h"
#include "app/deepvein/demo/TapCounter.h"
#include "engine/app/Engine.h"
#include "engine/audio/WavClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"

namespace deepvein::demo {
namespace {

using engine::Color;
using engine::Node;

// Gives the new child its position and size before the caller adds components to it.
Node& Place(Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size) {
    Node& node = parent.CreateChild(name);
    node.GetTransform().position = position;
    node.GetTransform().size = size;
    return node;
}

// Returns the text component, so callers can style it further or pass it on to the component that
// updates it.
engine::Text& Label(Node& node, const char* text, float size) {
    auto& label = node.AddComponent<engine::Text>();
    label.SetValue(text);
    label.SetFontSize(size);
    return label;
}

// A short decaying tone, made here so the demo needs no sound files.
std::vector<std::uint8_t> ClickSound() {
    constexpr int kRate = 22050;
    // Multiplying first keeps the integer arithmetic exact: 22050 * 12 / 100 is 2646 samples,
    // whereas 12 / 100 on its own would be 0.
    constexpr int kSamples = kRate * 12 / 100;  // 0.12 s
    std::vector<std::int16_t> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The peak of 12000 stays well inside the 16-bit range, so the cast cannot overflow. The
        // sine starts at 0, and by 0.12 s the decay factor is about 0.008, leaving an amplitude
        // near 99, so the tone ends without an audible step.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            12000.0 * std::exp(-t * 40.0) * std::sin(t * 2.0 * 3.14159265 * 880.0));
    }
    return engine::WavClip::EncodeMono16(samples, kRate);
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    auto& mixer = scene.GetEngine().Audio().Mixer();
    mixer.AddGroup("Music", "MusicVolume", -10.0f);
    mixer.AddGroup("SoundFx", "SoundFxVolume", 0.0f);

    Node& soundNode = scene.CreateRoot("Sound");
    auto& voice = soundNode.AddComponent<engine::AudioSource>();
    voice.SetClip(engine::WavClip::FromBytes("click", ClickSound()));
    // Names the group added to the mixer above, which sets this voice's volume.
    voice.SetGroup("SoundFx");

    Node& canvas = scene.CreateRoot("GameCanvas");
    canvas.GetTransform().size = engine::kCanvasSize;

    Label(Place(canvas, "Title", {0, -400}, {500, 60}), "Deepvein engine demo", 32);
    auto& counter = Label(Place(canvas, "Counter", {0, -300}, {400, 60}), "Taps: 0", 40);
    auto& status = Label(Place(canvas, "Status", {0, -240}, {400, 40}), "Bonus: falling", 24);

    Node& button = Place(canvas, "TapButton", {0, 0}, {240, 120});
    auto& face = button.AddComponent<engine::Image>();
    face.SetColor(*Color::FromHex("#8B5A2B"));
    face.SetCornerRadius(18);
    auto& pulse = button.AddComponent<engine::AnimationPlayer>();
    // TapCounter plays this clip by the name "Press"; renaming it here alone would lose the pulse.
    pulse.AddClip(engine::clips::PressPulse("Press"));
    auto& click = button.AddComponent<engine::Button>();
    auto& caption = Label(Place(button, "Label", {0, 0}, {240, 120}), "tap", 36);
    caption.SetUpperCase(true);
    caption.SetBold(true);

    Node& floor = Place(canvas, "Floor", {0, 400}, {540, 40});
    // FallingBonus recognises the floor by this tag, not by the node's name.
    floor.SetTag("Floor");
    floor.AddComponent<engine::Image>().SetColor(*Color::FromHex("#444444"));
    floor.AddComponent<engine::BoxCollider2D>();

    Node& bonus = Place(canvas, "Bonus", {150, -450}, {48, 48});
    auto& bonusImage = bonus.AddComponent<engine::Image>();
    bonusImage.SetColor(*Color::FromHex("#FFD700"));
    // Half of the 48-unit side, which rounds the square into a full circle.
    bonusImage.SetCornerRadius(24);  // a coin
    // The coin is only decoration for input, so it does not take taps meant for what lies beneath
    // it.
    bonusImage.SetRaycastTarget(false);
    bonus.AddComponent<engine::CircleCollider2D>();
    bonus.AddComponent<engine::Rigidbody2D>();
    bonus.AddComponent<FallingBonus>().SetStatus(status);

    // Comes last because it needs the button, counter, voice and pulse to exist already.
    canvas.AddComponent<TapCounter>().Wire(click, counter, voice, pulse);
}

}  // namespace deepvein::demo
