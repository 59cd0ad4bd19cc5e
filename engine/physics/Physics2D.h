#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/LiveList.h"

namespace deepvein::engine {

class Collider2D;
class Rigidbody2D;

// The running colliders and bodies. Each fixed step moves the bodies, then reports every pair
// that started touching (at least one of them a trigger) once, until they part.
class Physics2D {
public:
    explicit Physics2D(float gravity) : gravity_(gravity) {}

    void Add(Collider2D& collider) { colliders_.Add(&collider); }
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body) { bodies_.Add(&body); }
    void Remove(Rigidbody2D& body) { bodies_.Remove(&body); }

    void Step(float seconds);

    float Gravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    static void Deliver(Collider2D& to, Collider2D& other);

    float gravity_ = 0.0f;
    LiveList<Collider2D> colliders_;
    LiveList<Rigidbody2D> bodies_;
    std::set<Pair> contacts_;
};

}  // namespace deepvein::engine
