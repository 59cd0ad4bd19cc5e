/*
 * Compares two draw lists and finds the one canvas rectangle that must be drawn again. Between
 * matches commands by position, passes over those SameLook finds equal, and joins the Reach of the
 * others in both their old and new places, so that what moved is erased as well as drawn. Widen
 * then grows such a rectangle against a single frame. Nothing is stored between calls; the
 * caller's TurnShows decides throughout whether a rotation counts.
 */
#include "engine/backend/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace deepvein::engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Smoothing and the rounding of edges to whole pixels reach a little past a rectangle.
constexpr float kEdge = 2.0f;

// Empty damage takes the first rectangle as it is; joining it to a default one instead would drag
// the canvas origin in.
void Extend(std::optional<Rect>& damage, const std::optional<Rect>& rect) {
    if (rect) {
        damage = damage ? FrameDamage::Union(*damage, *rect) : *rect;
    }
}

bool Turned(const DrawCommand& command, const FrameDamage::TurnShows& turnShows) {
    return command.rotation != 0.0f && turnShows(command);
}

}  // namespace

// Any gap between the two is covered as well: x 0, width 10 joined with x 30, width 5 gives x 0,
// width 35.
Rect FrameDamage::Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// The order matters: the rectangle is turned, then padded, and clipped last, so that the padding
// cannot reach outside the clip.
std::optional<Rect> FrameDamage::Reach(const DrawCommand& command, bool turned) {
    if (command.kind == DrawKind::PopClip) {
        return std::nullopt;
    }
    Rect reach = command.rect;
    if (turned) {
        // The turned rectangle's corners, and the box around them.
        const float radians = command.rotation * kPi / 180.0f;
        // With a turn of 90 degrees c is 0 and s is 1, so a corner 10 to the right of the pivot
        // lands 10 below it: clockwise, as y grows downwards.
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        float left = INFINITY;
        float top = INFINITY;
        float right = -INFINITY;
        float bottom = -INFINITY;
        for (const Vec2 corner : {reach.Origin(), Vec2{reach.x + reach.width, reach.y},
                                  Vec2{reach.x, reach.y + reach.height},
                                  Vec2{reach.x + reach.width, reach.y + reach.height}}) {
            const float dx = corner.x - command.pivot.x;
            const float dy = corner.y - command.pivot.y;
            const float x = command.pivot.x + dx * c - dy * s;
            const float y = command.pivot.y + dx * s + dy * c;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
        reach = {left, top, right - left, bottom - top};
    }
    float pad = kEdge;
    if (command.kind == DrawKind::Text && command.text) {
        // Letters may overhang their box, and outlines and shadows reach past them.
        const TextBlock& block = *command.text;
        // Outline 2, shadow (3, -4), font size 20 and scale 1 give 2 + 2 + 4 + 10 = 18 on every
        // side.
        pad += block.outlineWidth +
               std::max(std::fabs(block.shadowOffset.x), std::fabs(block.shadowOffset.y)) +
               block.fontSize * 0.5f * std::max(command.scale.x, command.scale.y);
    }
    reach = {reach.x - pad, reach.y - pad, reach.width + 2 * pad, reach.height + 2 * pad};
    if (command.clip) {
        return Intersect(reach, *command.clip);
    }
    return reach;
}

bool FrameDamage::SameLook(const DrawCommand& a, const DrawCommand& b, const TurnShows& turnShows) {
    if (a.kind != b.kind || !(a.rect == b.rect) || a.clip != b.clip) {
        return false;
    }
    const bool turnedA = Turned(a, turnShows);
    // Angle and pivot count only when the turn shows, so a sprite that looks the same at any angle
    // can spin without causing damage.
    if (turnedA != Turned(b, turnShows) ||
        (turnedA && (a.rotation != b.rotation || a.pivot != b.pivot))) {
        return false;
    }
    // A field that affects how a kind is drawn has to be compared here; otherwise a change to it
    // passes as equal and Between leaves the old pixels on screen.
    switch (a.kind) {
        case DrawKind::PushClip:
        case DrawKind::PopClip:
            return true;
        case DrawKind::Text:
            return a.text == b.text && a.scale == b.scale && a.alpha == b.alpha;
        case DrawKind::Frame:
            return a.thickness == b.thickness && a.DrawnColor() == b.DrawnColor();
        case DrawKind::Rect:
        case DrawKind::RoundedRect:
        case DrawKind::Sprite:
            return a.color == b.color && a.alpha == b.alpha && a.radius == b.radius &&
                   a.fill == b.fill && a.amount == b.amount && a.sprite == b.sprite;
    }
    return false;
}

// Growing for one command can bring in another that was already passed over, hence the repeated
// passes. With damage 0 to 10 and sprites at 18 to 30 and 8 to 20, in that order, the first pass
// grows to 20, the second to 30, and the third changes nothing and ends the loop.
Rect FrameDamage::Widen(const DrawList& frame, Rect damage, const TurnShows& turnShows) {
    // Each pass can only grow the rectangle; a few are all a screen needs.
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& command : frame) {
            if (command.kind != DrawKind::Sprite && command.kind != DrawKind::Text) {
                continue;
            }
            const std::optional<Rect> reach = Reach(command, Turned(command, turnShows));
            if (!reach || !Intersect(*reach, damage)) {
                continue;
            }
            const Rect both = Union(damage, *reach);
            if (!(both == damage)) {
                damage = both;
                grown = true;
            }
        }
    }
    return damage;
}

std::optional<Rect> FrameDamage::Between(const DrawList& before, const DrawList& after,
                                         const TurnShows& turnShows) {
    // At another pixel scale everything counts as changed, so a rectangle far larger than a canvas
    // stands for all of it.
    if (before.PixelScale() != after.PixelScale()) {
        return Rect{-1e6f, -1e6f, 2e6f, 2e6f};
    }
    const std::size_t old = before.Size();
    const std::size_t now = after.Size();
    // What both frames begin and end with is usually almost all of them; a command that came or
    // went shifts the rest, so the two ends are matched apart.
    std::size_t head = 0;
    while (head < old && head < now && SameLook(before[head], after[head], turnShows)) {
        ++head;
    }
    if (head == old && head == now) {
        return std::nullopt;
    }
    std::size_t tail = 0;
    // The bounds keep the tail from counting commands the head already matched: going from two
    // equal commands to three, the head takes 2, the tail 0, and one new command is left.
    while (tail < old - head && tail < now - head &&
           SameLook(before[old - 1 - tail], after[now - 1 - tail], turnShows)) {
        ++tail;
    }
    std::optional<Rect> damage;
    // With equal sizes the middle is still compared index by index, so two changes far apart do
    // not damage everything between them in the list. With different sizes the indexes no longer
    // correspond, and the whole middle of both lists counts.
    const bool paired = old == now;
    for (std::size_t i = head; i < old - tail; ++i) {
        if (paired && SameLook(before[i], after[i], turnShows)) {
            continue;
        }
        Extend(damage, Reach(before[i], Turned(before[i], turnShows)));
        if (paired) {
            Extend(damage, Reach(after[i], Turned(after[i], turnShows)));
        }
    }
    for (std::size_t i = head; !paired && i < now - tail; ++i) {
        Extend(damage, Reach(after[i], Turned(after[i], turnShows)));
    }
    // Changes that touch no pixel (a command clipped away) damage nothing.
    return damage;
}

}  // namespace deepvein::engine
