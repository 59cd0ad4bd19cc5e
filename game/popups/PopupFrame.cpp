/*
 * Assembles the shell that popups share and divides the window's body. Build stretches the root
 * over the canvas, lays the shade first and the window after it, and places the window by the
 * factory's current bottom room. Content and ButtonBar each compute the same split anew, so both
 * must be given the same number of button rows or their boxes will not match.
 */
#include "game/popups/PopupFrame.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupFactory.h"

namespace deepvein::popup_frame {
namespace {

using engine::Node;

// The body cut into the content and the buttons under it.
std::array<ui::Box, 2> Body(Node& window, int buttonRows) {
    // Rows have gaps only between them: 1 row is one button height, 2 rows are two heights and one
    // gap. The count must be at least 1, since 0 would give minus one gap.
    const float rows = static_cast<float>(buttonRows);
    const float buttons = rows * Theme::kButtonHeight + (rows - 1.0f) * Theme::kGap;
    return ui::Column(ui::WindowBody(window), {.gap = Theme::kGap},
                      {ui::Flex(), ui::Fixed(buttons)});
}

}  // namespace

Node& Build(Node& root, PopupBase& popup, std::string titleKey, engine::Vec2 windowSize,
            bool closable) {
    root.GetTransform().size = engine::kCanvasSize;
    // The shade blocks presses on what lies below without doing anything itself.
    ui::Panel(root, Theme::kShade, 0.0f);

    Node& window = ui::Place(ui::Box(root).Anchor(windowSize, ui::Align::kCenter), "Window");
    // With no factory registered, the window is centred on the whole canvas.
    const PopupFactory* factory = PopupFactory::Instance();
    KeepAbove(window, factory != nullptr ? factory->BottomRoom() : 0.0f);
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    Node& header = ui::Header(window, std::move(titleKey));
    if (closable) {
        ui::CloseButton(header).Bind([&popup] { popup.ClosePopup(true); });
    }
    return window;
}

void KeepAbove(Node& window, float bottomRoom) {
    engine::Transform& transform = window.GetTransform();
    const float free = engine::kCanvasSize.y - bottomRoom;
    // On a canvas 1000 high with 200 kept free, a 600 window is centred at 400. One of 900 is
    // centred at 450, so it spans 0 to 900 and reaches into the kept room instead of leaving the
    // top.
    transform.position.y = std::max(free, transform.size.y) * 0.5f;
}

ui::Box Content(Node& window, int buttonRows) {
    const auto [content, buttons] = Body(window, buttonRows);
    return content;
}

ui::Box ButtonBar(Node& window, int buttonRows) {
    const auto [content, buttons] = Body(window, buttonRows);
    return buttons;
}

engine::Text& Description(Node& window) {
    // Content is taken with its default of one button row, so the text leaves that row free even
    // in a popup without buttons.
    engine::Text& text = ui::Label(ui::Place(Content(window), "Description"), {}, Theme::kBodySize);
    text.SetWrap(true);
    return text;
}

}  // namespace deepvein::popup_frame
