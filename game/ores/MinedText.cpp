/*
 * Builds a floating text and runs its flights. Spawn resets the label, pays the gold and starts
 * the clip; FixedUpdate then drifts the node until the clip ends and switches it off. The node's
 * active flag is the pool state, so a text can be spawned again at any moment. Initialize has to
 * come before Spawn, which uses the gold it stores.
 */
#include "game/ores/MinedText.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/values/Const.h"
#include "game/core/Gold.h"
#include "game/kit/UiKit.h"
#include "game/ores/EnumAnimation.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kTextBox{240.0f, 48.0f};
constexpr float kFlight = 0.9f;  // seconds
constexpr float kRise = 90.0f;   // canvas pixels

}  // namespace

std::unique_ptr<engine::Node> MinedText::Template(const Look& look) {
    auto node = std::make_unique<engine::Node>("MinedText");
    node->GetTransform().size = kTextBox;
    engine::Text& value = ui::Label(*node, "", look.size, look.defaultColor);
    value.SetBold(true);
    value.SetWrap(false);
    // The texts fly over the ore and must not take the presses meant for it.
    value.SetRaycastTarget(false);
    ui::Emboss(value);
    auto& animation = node->AddComponent<engine::AnimationPlayer>();
    animation.AddClip(engine::clips::RiseAndFade(std::string(ToString(EnumAnimation::MinedText)),
                                                 kFlight, kRise));
    node->AddComponent<MinedText>(value, animation, look);
    return node;
}

MinedText& MinedText::Initialize(Gold& gold) {
    _gold = &gold;
    GetNode().SetActive(false);
    return *this;
}

void MinedText::Spawn(const BigValue& value, bool doubled) {
    _value->SetColor(doubled ? _look.doubledColor : _look.defaultColor);
    GetNode().GetTransform().position = {0.0f, 0.0f};
    GetNode().SetActive(true);
    _value->SetValue("+" + FormateBigNums::GetFormate(value));
    // Each axis is drawn separately: 30 and -40 give a drift of 50 pixels per second.
    _randomVector = {static_cast<float>(engine::Random::Range(_look.minRange, _look.maxRange)),
                     static_cast<float>(engine::Random::Range(_look.minRange, _look.maxRange))};
    // A text taken again in mid-flight has to start its clip from the beginning.
    _animation->Stop();
    _animation->Play(ToString(EnumAnimation::MinedText));
    // Paid at the start of the flight, so a reuse that cuts the flight short loses no gold.
    _gold->Add(value, false, true);
}

void MinedText::FixedUpdate() {
    engine::Vec2& position = GetNode().GetTransform().position;
    position = position + _randomVector * Const::TICK;
    if (!_animation->IsPlaying()) {
        GetNode().SetActive(false);
    }
}

}  // namespace deepvein
