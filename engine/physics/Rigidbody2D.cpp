/*
 * Integrates a body's velocity and position once per step and registers it with physics while
 * enabled.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/app/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void Rigidbody2D::SetStatic(bool isStatic) {
    _static = isStatic;
    if (isStatic) {
        _velocity = {};
    }
}

void Rigidbody2D::Step(float seconds, float gravity) {
    if (_static) {
        return;
    }
    // Velocity changes first and moves the node in the same step: from rest, gravity 10 over 0.1
    // seconds gives velocity 1 and a move of 0.1.
    _velocity.y += gravity * _gravityScale * seconds;
    Node& node = GetNode();
    node.SetWorldPosition(node.WorldPosition() + _velocity * seconds);
}

void Rigidbody2D::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Rigidbody2D::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace deepvein::engine
