#pragma once

namespace deepvein::engine {

class DrawContext;

// A component that shows something: it adds its own commands to the frame's draw list when its
// node is drawn, so a new widget brings its drawing with it and no backend changes.
class Drawable {
public:
    // Before the node's children (they draw on top of it).
    virtual void Draw(DrawContext& context) = 0;
    // After the node's children, over them (a scroll bar over its content).
    virtual void DrawOver(DrawContext& /*context*/) {}

protected:
    ~Drawable() = default;
};

}  // namespace deepvein::engine
