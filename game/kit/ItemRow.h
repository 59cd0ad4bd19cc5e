#pragma once

#include <string>

#include "engine/core/Rect.h"

namespace deepvein::engine {
class AnimationPlayer;
class Button;
class Image;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// The widgets of one purchasable row (the pickaxe, a miner): icon, name, level and profit lines,
// a buy button with a price and a second line, and a highlight that can flash.
struct ItemRowParts {
    engine::Node* node = nullptr;
    engine::Image* bg = nullptr;  // highlight, flashed by `lighting`
    engine::AnimationPlayer* lighting = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    engine::Text* level = nullptr;
    engine::Text* profit = nullptr;
    engine::Button* button = nullptr;
    engine::Image* buttonFace = nullptr;
    engine::Image* buttonIcon = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* second = nullptr;  // growth factor or next profit
};

// Every row's frame: the inset panel, and over it a highlight that `lighting` flashes.
struct ItemRowFrame {
    engine::Node* node = nullptr;
    engine::Image* bg = nullptr;
    engine::AnimationPlayer* lighting = nullptr;
};

struct ItemRow {
    static constexpr float kHeight = 104.0f;
    static constexpr const char* kLightingClip = "Lighting";

    // Only the frame of a row named `name` under `parent` at `rect`, for rows with other content.
    static ItemRowFrame Frame(engine::Node& parent, std::string name, engine::Rect rect);

    // Builds a row named `name` under `parent` at `rect`; `buttonIcon` is the sprite beside the
    // price.
    static ItemRowParts Build(engine::Node& parent, std::string name, engine::Rect rect,
                              std::string buttonIcon);
};

}  // namespace deepvein
