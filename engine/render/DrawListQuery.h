#pragma once

#include <optional>
#include <vector>

#include "engine/render/DrawList.h"

namespace deepvein::engine {

class Node;

// A text that does not show whole in the box its widget gives it: laid out larger than the box
// (both in canvas pixels, at the node's unscaled size), or fitted into it only by cutting it
// with "…" where its widget does not accept that (Text::MayBeCut).
struct TextOverflow {
    const DrawCommand* command = nullptr;
    Vec2 measured;
    Vec2 box;
    bool cut = false;
};

// Two drawn things whose areas on screen meet: `mine` drawn by the node asked about, `other` by
// another, over it when `otherOnTop`.
struct DrawOverlap {
    const DrawCommand* mine = nullptr;
    const DrawCommand* other = nullptr;
    bool otherOnTop = false;
};

// Questions about a frame's draw list that tests and the driver ask instead of reading pixels:
// what a node drew, what is drawn at a point, what covers what, which texts do not fit. Nodes are
// matched only while they live; clip commands are not drawn things and are never answered.
class DrawListQuery {
public:
    explicit DrawListQuery(const DrawList& list) : _list(list) {}

    // What `node` drew (with what its descendants drew, when `subtree`), in draw order.
    std::vector<const DrawCommand*> Of(const Node& node, bool subtree = false) const;
    // What is drawn over `point`, the topmost first.
    std::vector<const DrawCommand*> At(Vec2 point) const;
    // Where what `node` drew (with its descendants', when `subtree`) meets what anything else
    // drew.
    std::vector<DrawOverlap> Overlapping(const Node& node, bool subtree = false) const;
    // Texts that do not show whole in the box their widget gives them, in draw order.
    std::vector<TextOverflow> Overflows() const;

    // The canvas area a command covers on screen: its rectangle as turned, cut to its clip; none
    // when nothing of it shows.
    static std::optional<Rect> VisibleArea(const DrawCommand& command);
    static std::optional<TextOverflow> Overflow(const DrawCommand& command);

private:
    bool Drew(const DrawCommand& command, const Node& node, bool subtree) const;

    const DrawList& _list;
};

}  // namespace deepvein::engine
