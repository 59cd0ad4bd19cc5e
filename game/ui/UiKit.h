#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// The building blocks every template of the game is made of, so screens share one look.
namespace ui {

// A child placed by its top-left corner in the parent's rectangle.
engine::Node& Place(engine::Node& parent, std::string name, engine::Rect rect);
// A child covering the whole parent.
engine::Node& Fill(engine::Node& parent, std::string name);

// A rounded coloured panel on the node.
engine::Image& Panel(engine::Node& node, engine::Color color, float radius);
// A sprite that presses pass through.
engine::Image& Icon(engine::Node& parent, std::string name, std::string sprite, engine::Rect rect,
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
engine::Button& TextButton(engine::Node& parent, std::string name, engine::Rect rect,
                           std::string key, engine::Color color, engine::Color textColor);
// A square button showing only an icon.
engine::Button& IconButton(engine::Node& parent, std::string name, engine::Rect rect,
                           std::string sprite, engine::Color color);

// A header band across the top of a panel or popup window, with its localized title.
engine::Node& Header(engine::Node& window, std::string titleKey, float width);

}  // namespace ui
}  // namespace deepvein
