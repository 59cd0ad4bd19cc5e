/*
 * Creates the nodes and components that templates assemble into screens. Place sits under every
 * helper that makes a child, while Panel, Label and MakeButton add components to a node they are
 * given. TextButton, IconButton and Header combine the two. Sizes are read or passed once during
 * building, so a parent needs its final size before its children are made.
 */
#include "game/ui/UiKit.h"

#include <cassert>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "framework/localization/LocalizedText.h"
#include "game/core/Game.h"

namespace deepvein::ui {

using engine::Node;

Node& Place(Node& parent, std::string name, engine::Rect rect) {
    Node& node = parent.CreateChild(std::move(name));
    engine::Transform& transform = node.GetTransform();
    // Zero anchor and pivot let the rectangle's origin serve directly as the offset from the
    // parent's corner.
    transform.anchor = {0.0f, 0.0f};
    transform.pivot = {0.0f, 0.0f};
    transform.position = rect.Origin();
    transform.size = rect.Size();
    return node;
}

Node& Fill(Node& parent, std::string name) {
    // Copies the parent's current size as plain numbers; resizing the parent later does not go
    // through here again.
    return Place(parent, std::move(name),
                 {0, 0, parent.GetTransform().size.x, parent.GetTransform().size.y});
}

engine::Image& Panel(Node& node, engine::Color color, float radius) {
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

engine::Image& Icon(Node& parent, std::string name, std::string sprite, engine::Rect rect,
                    engine::Color tint) {
    auto& image = Place(parent, std::move(name), rect).AddComponent<engine::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(tint);
    // Without this an icon lying over a button could take the press meant for the button.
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
    return label;
}

engine::Text& LocalizedLabel(Node& node, std::string key, float size, engine::Color color,
                             engine::TextAlignment alignment, bool isUpper) {
    // Starts empty because the LocalizedText added next is what supplies the wording; it takes the
    // language from Game, so the game instance must exist by now.
    engine::Text& label = Label(node, {}, size, color, alignment);
    node.AddComponent<LocalizedText>(Game::Instance()->Lang(), std::move(key), isUpper);
    return label;
}

void Emboss(engine::Text& text) {
    text.SetOutline(Theme::kOutline, Theme::kOutlineWidth);
    text.SetShadow(Theme::kShadow, {0.0f, 2.0f});
}

engine::Button& MakeButton(Node& node, engine::Color color, float radius) {
    const engine::Vec2 size = node.GetTransform().size;
    // Checked only in builds with asserts enabled; elsewhere `size` would be unused, hence the
    // cast below.
    assert(size.x >= Theme::kMinTarget && size.y >= Theme::kMinTarget && "too small to tap");
    (void)size;
    Panel(node, color, radius);
    node.AddComponent<engine::AnimationPlayer>().AddClip(engine::clips::PressPulse("Press"));
    auto& button = node.AddComponent<engine::Button>();
    // The clip name must match the one added above. The player is looked up at press time, so a
    // node without one simply skips the pulse.
    button.Bind([&node] {
        if (auto* pulse = node.GetComponent<engine::AnimationPlayer>()) {
            pulse->Play("Press");
        }
    });
    return button;
}

engine::Button& TextButton(Node& parent, std::string name, engine::Rect rect, std::string key,
                           engine::Color color, engine::Color textColor) {
    Node& node = Place(parent, std::move(name), rect);
    engine::Button& button = MakeButton(node, color);
    // The caption gets its own child node, since the button's node already carries the background
    // image.
    engine::Text& caption = LocalizedLabel(Fill(node, "Label"), std::move(key), Theme::kBodySize,
                                           textColor, engine::TextAlignment::Center, true);
    caption.SetBold(true);
    caption.SetWrap(false);
    return button;
}

engine::Button& IconButton(Node& parent, std::string name, engine::Rect rect, std::string sprite,
                           engine::Color color) {
    Node& node = Place(parent, std::move(name), rect);
    engine::Button& button = MakeButton(node, color);
    // Taken from the width for both axes: a 52x52 button gets an inset of 9.36 and an icon about
    // 33.3 wide.
    const float inset = rect.width * 0.18f;
    Icon(node, "Icon", std::move(sprite),
         {inset, inset, rect.width - 2 * inset, rect.height - 2 * inset});
    return button;
}

Node& Header(Node& window, std::string titleKey, float width) {
    Node& header = Place(window, "Header", {0, 0, width, Theme::kHeaderHeight});
    Panel(header, Theme::kHeader, Theme::kPanelRadius);
    // Equal 72-wide gaps keep the title centred and clear of PanelTemplate's icon, which ends at
    // 62, and its close button, which starts 58 from the right edge.
    engine::Text& title = LocalizedLabel(
        Place(header, "Title", {72, 0, width - 144, Theme::kHeaderHeight}), std::move(titleKey),
        Theme::kHeaderSize, Theme::kGoldLight, engine::TextAlignment::Center, true);
    title.SetBold(true);
    title.SetWrap(false);
    Emboss(title);
    return header;
}

}  // namespace deepvein::ui
