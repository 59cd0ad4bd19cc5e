/*
 * Computes collider shapes in canvas space and tests them for overlap; enabling and disabling a
 * collider adds it to and removes it from the engine's physics. Overlaps reads both shapes through
 * WorldCenter and WorldExtent, so node movement and scale count without any cached state.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

std::uint64_t Collider2D::NextId() {
    // Ids only tell colliders apart inside one process's contact table.
    static std::uint64_t next = 1;
    return next++;
}

Vec2 Collider2D::WorldCenter() const {
    return GetNode().WorldRect().Center() + _offset * GetNode().WorldScale();
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const Vec2 a = WorldCenter();
    const Vec2 b = other.WorldCenter();
    const Vec2 ea = WorldExtent();
    const Vec2 eb = other.WorldExtent();
    if (IsCircle() && other.IsCircle()) {
        // Comparing squares avoids a square root; exact touching counts as overlap.
        const float reach = ea.x + eb.x;
        return (a - b).SquaredLength() <= reach * reach;
    }
    if (!IsCircle() && !other.IsCircle()) {
        return std::abs(a.x - b.x) <= ea.x + eb.x && std::abs(a.y - b.y) <= ea.y + eb.y;
    }
    // Box against circle: the box's point nearest the circle's centre.
    const Vec2 box = IsCircle() ? b : a;
    const Vec2 half = IsCircle() ? eb : ea;
    const Vec2 circle = IsCircle() ? a : b;
    const float radius = IsCircle() ? ea.x : eb.x;
    // A box centred at (0, 0) with half size (2, 1) and a circle at (4, 0) give nearest (2, 0);
    // the squared distance 4 overlaps from radius 2 up.
    const Vec2 nearest{std::clamp(circle.x, box.x - half.x, box.x + half.x),
                       std::clamp(circle.y, box.y - half.y, box.y + half.y)};
    return (circle - nearest).SquaredLength() <= radius * radius;
}

void Collider2D::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Collider2D::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

Vec2 BoxCollider2D::WorldExtent() const {
    const Vec2 scale = GetNode().WorldScale();
    // Both sides must be positive for the set size to apply; the fallback is already a world
    // rectangle, so it is not scaled again.
    const Vec2 size =
        (_size.x > 0.0f && _size.y > 0.0f) ? _size * scale : GetNode().WorldRect().Size();
    return size * 0.5f;
}

Vec2 CircleCollider2D::WorldExtent() const {
    const Vec2 scale = GetNode().WorldScale();
    if (_radius > 0.0f) {
        // The larger scale keeps the shape round: radius 10 at scale (2, 3) becomes 30.
        return {_radius * std::max(scale.x, scale.y), 0.0f};
    }
    const Vec2 size = GetNode().WorldRect().Size();
    return {std::min(size.x, size.y) * 0.5f, 0.0f};
}

}  // namespace deepvein::engine
