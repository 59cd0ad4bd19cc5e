#pragma once

#include <optional>
#include <string>

#include "game/kit/Box.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// The widgets of one shop pack: the prize's icon and amount, and the places of its payment
// buttons at the right end (an ad button, a gem button, or both).
struct ShopItemRow {
    static constexpr float kHeight = 64.0f;
    static constexpr float kButtonWidth = 140.0f;
    static constexpr float kButtonHeight = 52.0f;

    engine::Node* node = nullptr;
    engine::Text* reward = nullptr;
    std::optional<ui::Box> adPlace;   // absent when the pack is not sold for a video
    std::optional<ui::Box> gemPlace;  // absent when it is not sold for gems

    // A row named `name` filling `place`, with room for the buttons asked for.
    static ShopItemRow Build(ui::Box place, std::string name, std::string icon, bool adButton,
                             bool gemButton);
};

}  // namespace deepvein
