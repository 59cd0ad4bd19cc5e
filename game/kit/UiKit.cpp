/*
 * Turns layout boxes into nodes carrying images, texts and buttons, all with the measures and
 * colours of Theme. Place makes the child node and fixes its size, and the other helpers put
 * components on a node or on further children. Size comes first: MakeButton reads it from the
 * transform, so a node must be placed before it becomes a button. The returned references point at
 * parts held by the nodes, so callers restyle or bind them without owning them.
 */
#include "game/kit/UiKit.h"

#include <cassert>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "framework/localization/LocalizedText.h"
#include "game/core/Game.h"

namespace deepvein::ui {

using engine::Node;

// Writes the box's rectangle into a new child of the box's node. With the pivot in the middle, the
// position has to be the rectangle's centre: a 64 by 26 box at (4, 4) gives position (36, 17) and
// size (64, 26).
Node& Place(Box box, std::string name) {
    Node& node = box.Node().CreateChild(std::move(name));
    engine::Transform& transform = node.GetTransform();
    // Measured from the parent's top-left corner, turning about its own centre, so a button's
    // press pulse stays in place.
    transform.anchor = {0.0f, 0.0f};
    transform.pivot = {0.5f, 0.5f};
    transform.position = box.Rect().Center();
    transform.size = box.Rect().Size();
    return node;
}

engine::Image& Panel(Node& node, engine::Color color, float radius) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

engine::Image& Icon(Box box, std::string name, std::string sprite, engine::Color tint) {
    auto& image = Place(box, std::move(name)).AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(tint);
    // Icons sit on top of buttons and overlays, so a press on the picture has to reach the node
    // beneath it.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(Node& node, std::string text, float size, engine::Color color,
                    engine::TextAlignment alignment) {
    auto& label = node.AddComponent<engine::Text>();
    label.SetValue(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetFit(true);
    return label;
}

engine::Text& LocalizedLabel(Node& node, std::string key, float size, engine::Color color,
                             engine::TextAlignment alignment, bool isUpper) {
    // The text starts empty because the LocalizedText on the same node supplies it from the key. A
    // Game must already exist here, since its Lang() is taken at once.
    engine::Text& label = Label(node, {}, size, color, alignment);
    node.AddComponent<LocalizedText>(Game::Instance()->Lang(), std::move(key), isUpper);
    return label;
}

void Emboss(engine::Text& text) {
    text.SetOutline(Theme::kOutline, Theme::kOutlineWidth);
    text.SetShadow(Theme::kShadow, {0.0f, 2.0f});
}

engine::Button& MakeButton(Node& node, engine::Color color, float radius) {
    // Both sides are checked, so a wide but flat button fails too. The check runs in builds with
    // asserts only.
    const engine::Vec2 size = node.GetTransform().size;
    assert(size.x >= Theme::kMinTarget && size.y >= Theme::kMinTarget && "too small to tap");
    (void)size;
    Panel(node, color, radius);
    node.AddComponent<engine::AnimationPlayer>().AddClip(engine::clips::PressPulse("Press"));
    auto& button = node.AddComponent<engine::Button>();
    // The player is looked up again at each press, so a button whose player was removed just skips
    // the pulse. The node is held by reference and must outlive the binding.
    button.Bind([&node] {
        if (auto* pulse = node.GetComponent<engine::AnimationPlayer>()) {
            pulse->Play("Press");
        }
    });
    return button;
}

engine::Button& TextButton(Box box, std::string name, std::string key, engine::Color color,
                           engine::Color textColor) {
    Node& node = Place(box, std::move(name));
    engine::Button& button = MakeButton(node, color);
    // The caption gets a child node of its own, covering the button, because the button's node
    // already carries the panel image.
    engine::Text& caption = LocalizedLabel(Place(node, "Label"), std::move(key), Theme::kBodySize,
                                           textColor, engine::TextAlignment::Center, true);
    caption.SetBold(true);
    caption.SetWrap(false);
    // Half the corner radius keeps the words clear of the rounded ends.
    caption.SetPadding(Theme::kButtonRadius * 0.5f);
    return button;
}

engine::Button& IconButton(Box box, std::string name, std::string sprite, engine::Color color) {
    Node& node = Place(box, std::move(name));
    engine::Button& button = MakeButton(node, color);
    // A box made from the new node, not the box passed in, since the icon is measured inside the
    // button. The inset is a share of the width, so the icon grows and shrinks with the button.
    Icon(Box(node).Inset(box.Width() * Theme::kIconInset), "Icon", std::move(sprite));
    return button;
}

Node& Header(Node& window, std::string titleKey) {
    Node& header = Place(Box(window).Top(Theme::kHeaderHeight), "Header");
    Panel(header, Theme::kHeader, Theme::kPanelRadius);
    engine::Text& title = LocalizedLabel(
        Place(Box(header).Inset({Theme::kHeaderTitleInset, 0.0f}), "Title"), std::move(titleKey),
        Theme::kHeaderSize, Theme::kGoldLight, engine::TextAlignment::Center, true);
    title.SetBold(true);
    // A long title takes a second line rather than an ellipsis.
    title.SetWrap(true);
    Emboss(title);
    return header;
}

engine::Button& CloseButton(Node& header) {
    // Half the height left over, used again as the distance from the right edge, so the gaps
    // above, below and beside the button match. A 60 high header with a 40 wide button would give
    // 10.
    const float inset = (Theme::kHeaderHeight - Theme::kCloseSide) * 0.5f;
    return IconButton(
        Box(header).Anchor({Theme::kCloseSide, Theme::kCloseSide}, Align::kRight, {-inset, 0.0f}),
        "CloseBtn", "icons/close.svg", Theme::kDanger);
}

Box UnderHeader(Node& window, Insets padding) {
    // The padding is a copy, so the caller's value is untouched. Its top counts from the header's
    // lower edge, and callers must not add the header height themselves.
    padding.top += Theme::kHeaderHeight;
    return Box(window).Inset(padding);
}

Box WindowBody(Node& window) {
    return UnderHeader(window, {Theme::kMargin, Theme::kGap, Theme::kMargin, Theme::kMargin});
}

}  // namespace deepvein::ui
