/*
 * Lays out list rows by plain arithmetic on the given rect. Build starts from Frame, which makes
 * the panel and its flashing highlight, then adds the icon, three text lines and the buy button on
 * the same node. The result is a set of pointers into the node tree; the texts start empty and the
 * button has no action yet, so the caller fills and binds them.
 */
#include "game/kit/ItemRow.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kPad = 10.0f;
constexpr float kIconSide = 72.0f;
constexpr float kButtonWidth = 150.0f;
constexpr float kButtonHeight = 76.0f;
constexpr float kLineHeight = 28.0f;

}  // namespace

ItemRowFrame ItemRow::Frame(engine::Node& parent, std::string name, engine::Rect rect) {
    ItemRowFrame frame;
    engine::Node& row = ui::Place(ui::Box(parent, rect), std::move(name));
    frame.node = &row;
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);

    engine::Node& bg = ui::Place(row, "Bg");
    frame.bg = &ui::Panel(bg, Theme::kGoldLight, Theme::kButtonRadius);
    frame.bg->SetRaycastTarget(false);
    // Invisible until the clip runs; the clip also ends at zero alpha, so a finished flash leaves
    // no tint behind.
    bg.SetAlpha(0.0f);
    frame.lighting = &bg.AddComponent<engine::AnimationPlayer>();
    engine::AnimationClip flash;
    // Callers start the flash by this name; nothing here plays it.
    flash.name = kLightingClip;
    flash.duration = 1.2f;
    // Pairs of time and alpha: two pulses peaking at 0.35, at 0.3 s and 0.9 s. The last key falls
    // on the clip's duration, so change both together.
    flash.tracks.push_back(
        {engine::AnimatedProperty::Alpha,
         {{0.0f, 0.0f}, {0.3f, 0.35f}, {0.6f, 0.0f}, {0.9f, 0.35f}, {1.2f, 0.0f}}});
    frame.lighting->AddClip(std::move(flash));
    return frame;
}

ItemRowParts ItemRow::Build(engine::Node& parent, std::string name, engine::Rect rect,
                            std::string buttonIcon) {
    ItemRowParts parts;
    const ItemRowFrame frame = Frame(parent, std::move(name), rect);
    engine::Node& row = *frame.node;
    parts.node = &row;
    parts.bg = frame.bg;
    parts.lighting = frame.lighting;

    // Centres the icon vertically: a row of kHeight leaves (104 - 72) / 2 = 16 above and below.
    const float iconTop = (rect.height - kIconSide) * 0.5f;
    parts.icon = &ui::Icon(ui::Box(row, {kPad, iconTop, kIconSide, kIconSide}), "Icon", "");

    const float textLeft = kPad * 2 + kIconSide;
    // The text gets what the icon and button leave. In a row 440 wide it starts at 92 and is 440 -
    // 92 - 150 - 20 = 178 wide, ending at 270, ten short of the button at 280. A row must be wider
    // than 262 for any text width to remain.
    const float textWidth = rect.width - textLeft - kButtonWidth - kPad * 2;
    auto line = [&](const char* lineName, float top, float size, engine::Color color) {
        engine::Text& text =
            ui::Label(ui::Place(ui::Box(row, {textLeft, top, textWidth, kLineHeight}), lineName),
                      "", size, color, engine::TextAlignment::Left);
        text.SetWrap(false);
        text.SetRaycastTarget(false);
        return &text;
    };
    // The three lines start at 8, 38 and 68; the last ends at 96, which leaves 8 below it in a row
    // of kHeight.
    parts.name = line("Name", 8, Theme::kBodySize, Theme::kGoldLight);
    parts.name->SetBold(true);
    parts.level = line("Level", 8 + kLineHeight + 2, Theme::kSmallSize, Theme::kText);
    parts.profit = line("Profit", 8 + (kLineHeight + 2) * 2, Theme::kSmallSize, Theme::kTextMuted);

    engine::Node& button =
        ui::Place(ui::Box(row, {rect.width - kButtonWidth - kPad,
                                (rect.height - kButtonHeight) * 0.5f, kButtonWidth, kButtonHeight}),
                  "BuyBtn");
    parts.button = &ui::MakeButton(button, Theme::kGold);
    parts.buttonFace = button.GetComponent<engine::Image>();
    // The figures below are relative to the button's 150 by 76 face: the icon ends at 36, the
    // price runs from 38 to 144, and the second line starts at 42, just under the price's bottom
    // at 40.
    parts.buttonIcon = &ui::Icon(ui::Box(button, {8, 10, 28, 28}), "Icon", std::move(buttonIcon));
    parts.cost = &ui::Label(ui::Place(ui::Box(button, {38, 6, kButtonWidth - 44, 34}), "Cost"), "",
                            Theme::kBodySize, Theme::kTextOnGold, engine::TextAlignment::Left);
    parts.cost->SetBold(true);
    parts.cost->SetWrap(false);
    parts.cost->SetRaycastTarget(false);
    parts.second = &ui::Label(ui::Place(ui::Box(button, {6, 42, kButtonWidth - 12, 28}), "Second"),
                              "", Theme::kSmallSize, Theme::kTextOnGold);
    parts.second->SetWrap(false);
    parts.second->SetRaycastTarget(false);
    return parts;
}

}  // namespace deepvein
