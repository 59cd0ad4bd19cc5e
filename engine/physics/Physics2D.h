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
    explicit Physics2D(float gravity) : _gravity(gravity) {}

    void Add(Collider2D& collider) { _colliders.Add(&collider); }
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body) { _bodies.Add(&body); }
    void Remove(Rigidbody2D& body) { _bodies.Remove(&body); }

    void Step(float seconds);

    float Gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }
    std::size_t ContactCount() const { return _contacts.size(); }

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    static void Deliver(Collider2D& to, Collider2D& other);

    float _gravity = 0.0f;
    LiveList<Collider2D*> _colliders;
    LiveList<Rigidbody2D*> _bodies;
    std::set<Pair> _contacts;
};

}  // namespace deepvein::engine
