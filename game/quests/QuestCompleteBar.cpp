/*
 * Builds the hint bar hidden, fills and shows it on request, and takes it away at the next pointer
 * click. Showing writes the icon and text, activates the node, plays the pulse clip and subscribes
 * to the click; hiding drops that subscription and deactivates the node. The one subscription in
 * _click therefore lives only as long as a hint is up.
 */
#include "game/quests/QuestCompleteBar.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/click/PointerClick.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kIconSide = 56.0f;

}  // namespace

QuestCompleteBar& QuestCompleteBar::Template(engine::Node& parent) {
    engine::Node& bar = ui::Place(ui::Box(parent), "QuestCompleteBar");
    ui::Panel(bar, Theme::kBar, Theme::kButtonRadius).SetRaycastTarget(false);
    const auto [iconBox, textBox] =
        ui::Row(ui::Box(bar).Inset({Theme::kGap, Theme::kStackGap}), {.gap = Theme::kGap},
                {ui::Fixed(kIconSide), ui::Flex()});
    Parts parts;
    parts.icon = &ui::Icon(iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter), "Icon",
                           "icons/quest.svg");
    parts.description = &ui::Label(ui::Place(textBox, "Description"), "", Theme::kBodySize,
                                   Theme::kText, engine::TextAlignment::Left);
    parts.description->SetFit(true);
    ui::Emboss(*parts.description);
    parts.animation = &bar.AddComponent<engine::AnimationPlayer>();
    parts.animation->AddClip(engine::clips::PressPulse(kShowClip, 0.3f, 1.08f));
    auto& component = bar.AddComponent<QuestCompleteBar>(parts);
    bar.SetActive(false);
    return component;
}

void QuestCompleteBar::EnableQuestInfo(const std::string& icon, const std::string& text) {
    // Looked up on the first show, since Template has no need of it; while it is still null, later
    // shows try again.
    if (_pointer == nullptr) {
        _pointer = PointerClick::Instance();
    }
    _parts.icon->SetSprite(icon);
    _parts.description->SetValue(text);
    GetNode().SetActive(true);
    _parts.animation->Play(kShowClip);
    if (_pointer != nullptr) {
        // Assigned over the previous subscription, so a second hint shown before any tap still
        // leaves one handler.
        _click = _pointer->ClickEvent().Subscribe([this](engine::Vec2) { DisableQuestInfo(); });
    }
}

void QuestCompleteBar::DisableQuestInfo() {
    // Can run twice for one hide, as OnDisable calls it too: emptying an empty subscription and
    // deactivating an inactive node change nothing.
    _click = engine::Subscription();
    GetNode().SetActive(false);
}

// Hidden with the interface (while tap bonuses fall): a stale hint does not come back with it.
void QuestCompleteBar::OnDisable() {
    DisableQuestInfo();
}

}  // namespace deepvein
