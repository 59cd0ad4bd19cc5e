#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/Box.h"
#include "game/kit/Theme.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// The building blocks every template of the game is made of, so screens share one look.
namespace ui {

// A child of the box's node covering the box; cut the box with the layout helpers first
// (game/kit/Layout.h). Handed a node, the child covers the whole node.
engine::Node& Place(Box box, std::string name);

// A rounded coloured panel on the node.
engine::Image& Panel(engine::Node& node, engine::Color color, float radius);
// A sprite that presses pass through.
engine::Image& Icon(Box box, std::string name, std::string sprite,
                    engine::Color tint = engine::Color::White());

// A text fixed in code (numbers, names); light numbers get an outline to stay readable.
engine::Text& Label(engine::Node& node, std::string text, float size,
                    engine::Color color = Theme::kText,
                    engine::TextAlignment alignment = engine::TextAlignment::Center);
// A text that shows a localization key and follows the language.
engine::Text& LocalizedLabel(engine::Node& node, std::string key, float size,
                             engine::Color color = Theme::kText,
                             engine::TextAlignment alignment = engine::TextAlignment::Center,
                             bool isUpper = false);
// Outline and shadow for light text on the dark screen.
void Emboss(engine::Text& text);

// A pressable rounded button; its node must be at least a finger wide and high.
engine::Button& MakeButton(engine::Node& node, engine::Color color,
                           float radius = Theme::kButtonRadius);
// A button with a centred localized caption.
engine::Button& TextButton(Box box, std::string name, std::string key, engine::Color color,
                           engine::Color textColor);
// A square button showing only an icon.
engine::Button& IconButton(Box box, std::string name, std::string sprite, engine::Color color);

// A header band across the top of a panel or popup window, with its localized title.
engine::Node& Header(engine::Node& window, std::string titleKey);
// The red close button at the right end of a header.
engine::Button& CloseButton(engine::Node& header);
// The room of a window (or panel) under its header, less `padding`.
Box UnderHeader(engine::Node& window, Insets padding);
// The room a popup or dialog window gives its content: under the header, inside the margins.
Box WindowBody(engine::Node& window);

}  // namespace ui
}  // namespace deepvein
