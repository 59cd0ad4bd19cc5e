#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "game/kit/Box.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class PopupBase;

// The shape every popup shares: a shade over the screen that takes stray presses, a rounded
// window with a titled header, and a close button when the popup may be dismissed. The window
// sits in the middle of the screen above the room the popup layer keeps at the bottom (the main
// screen's bottom bar and the banner), so it never runs over the bar.
// The content goes in the window's body: a free part above, and the row of buttons at the bottom.
namespace popup_frame {

// Builds the shade and the window on `root` (the popup's node) and answers the window.
engine::Node& Build(engine::Node& root, PopupBase& popup, std::string titleKey,
                    engine::Vec2 windowSize, bool closable = true);
// Puts the window of a popup back in the middle of what `bottomRoom` leaves of the screen; a
// window taller than that keeps its top on the screen.
void KeepAbove(engine::Node& window, float bottomRoom);
// The body's part above the buttons.
ui::Box Content(engine::Node& window, int buttonRows = 1);
// The buttons at the bottom of the body, in rows of one button's height; divide it with ui::Row
// or, for captions too long to share a row, with ui::Column.
ui::Box ButtonBar(engine::Node& window, int buttonRows = 1);
// The wrapped text filling the content (the popups' `_description`).
engine::Text& Description(engine::Node& window);

}  // namespace popup_frame
}  // namespace deepvein
