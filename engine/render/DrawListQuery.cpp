/*
 * Answers each question by walking the draw list from end to end, keeping no results between
 * calls. IsDrawn filters out the clip commands, Drew ties a command to a node, and VisibleArea
 * works out where it shows; At and Overlapping compare those areas. Answers point into the list
 * itself, so they hold only while that list is alive and unchanged.
 */
#include "engine/render/DrawListQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace deepvein::engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sizes closer than this are equal: float noise, not a text that does not fit.
constexpr float kFitTolerance = 1e-3f;

bool IsDrawn(const DrawCommand& command) {
    return command.kind != DrawKind::PushClip && command.kind != DrawKind::PopClip;
}

// The upright bounds of the rectangle turned about the pivot.
Rect Turned(const Rect& rect, Vec2 pivot, float degrees) {
    // An unturned rectangle comes back exactly as given, with no rounding from the sine and
    // cosine.
    if (degrees == 0.0f) {
        return rect;
    }
    const float radians = degrees * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 corners[] = {{rect.x, rect.y},
                            {rect.x + rect.width, rect.y},
                            {rect.x + rect.width, rect.y + rect.height},
                            {rect.x, rect.y + rect.height}};
    // Starting from the infinities lets the first corner set all four edges.
    float left = INFINITY;
    float top = INFINITY;
    float right = -INFINITY;
    float bottom = -INFINITY;
    for (const Vec2& corner : corners) {
        const float dx = corner.x - pivot.x;
        const float dy = corner.y - pivot.y;
        // Each corner turns about the pivot. A 10 by 20 rectangle at the origin, turned 90 degrees
        // about its own corner (0, 0), gets corners near (0, 10), (-20, 10) and (-20, 0), so its
        // bounds are x -20, y 0, width 20, height 10.
        const float x = pivot.x + dx * c - dy * s;
        const float y = pivot.y + dx * s + dy * c;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<Rect> DrawListQuery::VisibleArea(const DrawCommand& command) {
    if (!IsDrawn(command)) {
        return std::nullopt;
    }
    // These are bounds, not the turned shape: a square turned by 45 degrees gets twice its own
    // area.
    const Rect area = Turned(command.rect, command.pivot, command.rotation);
    // The clip cuts the bounds after the turn, so it is not turned with the command.
    if (command.clip) {
        return Intersect(area, *command.clip);
    }
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return std::nullopt;
    }
    return area;
}

std::optional<TextOverflow> DrawListQuery::Overflow(const DrawCommand& command) {
    if (command.kind != DrawKind::Text || !command.text) {
        return std::nullopt;
    }
    const Vec2 measured = command.text->Size();
    // A cut alone counts only where the widget does not accept it; a text larger than its box is
    // reported either way.
    const bool badCut = command.text->cut && !command.text->mayBeCut;
    // Both sides are canvas pixels. At scale 1.5 a line of 151 window pixels measures about 100.67
    // and overflows a box 100 wide, while one of 150 fits.
    if (badCut || measured.x > command.box.x + kFitTolerance ||
        measured.y > command.box.y + kFitTolerance) {
        return TextOverflow{&command, measured, command.box, badCut};
    }
    return std::nullopt;
}

bool DrawListQuery::Drew(const DrawCommand& command, const Node& node, bool subtree) const {
    const Node* drawer = command.LiveNode();
    if (drawer == &node) {
        return true;
    }
    // The climb starts at the drawer's parent, since the drawer itself was compared above. Without
    // `subtree`, or when the drawer has gone, it ends at once and the answer is false.
    for (const Node* up = subtree && drawer != nullptr ? drawer->Parent() : nullptr; up != nullptr;
         up = up->Parent()) {
        if (up == &node) {
            return true;
        }
    }
    return false;
}

std::vector<const DrawCommand*> DrawListQuery::Of(const Node& node, bool subtree) const {
    std::vector<const DrawCommand*> found;
    for (const DrawCommand& command : _list) {
        if (IsDrawn(command) && Drew(command, node, subtree)) {
            found.push_back(&command);
        }
    }
    return found;
}

std::vector<const DrawCommand*> DrawListQuery::At(Vec2 point) const {
    std::vector<const DrawCommand*> found;
    // Later commands draw over earlier ones, so walking backwards puts the topmost first.
    for (auto it = _list.Commands().rbegin(); it != _list.Commands().rend(); ++it) {
        const std::optional<Rect> area = VisibleArea(*it);
        if (area && area->Contains(point)) {
            found.push_back(&*it);
        }
    }
    return found;
}

std::vector<DrawOverlap> DrawListQuery::Overlapping(const Node& node, bool subtree) const {
    std::vector<DrawOverlap> found;
    const std::span<const DrawCommand> commands = _list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!IsDrawn(commands[i]) || !Drew(commands[i], node, subtree)) {
            continue;
        }
        const std::optional<Rect> mine = VisibleArea(commands[i]);
        if (!mine) {
            continue;
        }
        for (std::size_t j = 0; j < commands.size(); ++j) {
            // With `subtree`, what descendants drew is on the node's own side and never reported
            // against it; without it, the node's children count as others.
            if (j == i || !IsDrawn(commands[j]) || Drew(commands[j], node, subtree)) {
                continue;
            }
            const std::optional<Rect> other = VisibleArea(commands[j]);
            if (other && Intersect(*mine, *other)) {
                // List order decides what is on top: if the node drew command 1 and it meets 0 and
                // 2, the answers are 0 with `otherOnTop` false and 2 with it true.
                found.push_back({&commands[i], &commands[j], j > i});
            }
        }
    }
    return found;
}

// Looks at the layout alone, not at VisibleArea, so a text hidden by its clip is still reported.
std::vector<TextOverflow> DrawListQuery::Overflows() const {
    std::vector<TextOverflow> found;
    for (const DrawCommand& command : _list) {
        if (const std::optional<TextOverflow> overflow = Overflow(command)) {
            found.push_back(*overflow);
        }
    }
    return found;
}

}  // namespace deepvein::engine
