#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/FillMethod.h"
#include "engine/render/TextBlock.h"

namespace deepvein::engine {

class Component;
class Node;

enum class DrawKind : std::uint8_t {
    Rect,         // a plain colour, cut by its fill
    RoundedRect,  // a plain colour with rounded corners
    Sprite,       // a sprite tinted by its colour, cut by its fill
    Text,         // a laid-out text
    Frame,        // an unfilled rectangle's edges
    PushClip,     // what follows, up to the matching PopClip, shows only inside `rect`
    PopClip,
};

std::string_view ToString(DrawKind kind);

// One thing a frame draws, in canvas coordinates. Which fields mean something depends on the kind;
// the rest keep their defaults.
struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    // Where: the rectangle, turned `rotation` degrees clockwise about `pivot`. Texts: the letters'
    // box as drawn (outlines and shadows reach beyond it). Clips: the clip itself.
    Rect rect;
    Vec2 pivot;
    float rotation = 0.0f;
    // The widget's colour (texts: their pieces carry their own) and the node's opacity with its
    // ancestors', which the colour is drawn at.
    Color color;
    float alpha = 1.0f;
    // What the command is cut to on screen, if anything clips it.
    std::optional<Rect> clip;

    float radius = 0.0f;  // rounded rectangles and sprites (drawn rounded when they cannot load)
    FillMethod fill = FillMethod::None;  // rectangles and sprites
    float amount = 1.0f;
    std::string sprite;      // sprites: the asset id
    float thickness = 0.0f;  // frames

    std::shared_ptr<const TextBlock> text;  // texts
    Vec2 scale{1.0f, 1.0f};                 // texts: the node's scale, which the block is drawn at
    Vec2 box;  // texts: the node's unscaled size, the box the text is given

    // Who drew it. `node` is only to be read while `life` has not expired.
    const Node* node = nullptr;
    const Component* source = nullptr;
    std::weak_ptr<const void> life;

    // The colour as drawn: the node's opacity applied.
    Color DrawnColor() const { return {color.r, color.g, color.b, color.a * alpha}; }
    // The node that drew it, or null once that node is gone.
    const Node* LiveNode() const { return life.expired() ? nullptr : node; }
};

}  // namespace deepvein::engine
