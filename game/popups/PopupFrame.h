#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class PopupBase;

// The shape every popup shares: a shade over the screen that takes stray presses, a rounded
// window in the middle with a titled header, and a close button when the popup may be dismissed.
namespace popup_frame {

inline constexpr engine::Vec2 kSmallWindow{460.0f, 380.0f};
inline constexpr float kButtonHeight = 64.0f;

// Builds the shade and the window on `root` (the popup's node) and answers the window.
engine::Node& Build(engine::Node& root, PopupBase& popup, std::string titleKey,
                    engine::Vec2 windowSize, bool closable = true);
// The wrapped text in the middle of a small window (the popups' `_description`).
engine::Text& Description(engine::Node& window);
// Where the bottom row of buttons goes: `index` of `count` equal buttons.
engine::Rect ButtonSlot(engine::Node& window, int index, int count);

}  // namespace popup_frame
}  // namespace deepvein
