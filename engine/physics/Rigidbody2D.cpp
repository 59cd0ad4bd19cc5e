#include "engine/physics/Rigidbody2D.h"

#include "engine/app/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void Rigidbody2D::SetStatic(bool isStatic) {
    static_ = isStatic;
    if (isStatic) {
        velocity_ = {};
    }
}

void Rigidbody2D::Step(float seconds, float gravity) {
    if (static_) {
        return;
    }
    velocity_.y += gravity * gravityScale_ * seconds;
    Node& node = GetNode();
    node.SetWorldPosition(node.WorldPosition() + velocity_ * seconds);
}

void Rigidbody2D::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Rigidbody2D::OnDisable() {
    GetEngine().Physics().Remove(*this);
}

}  // namespace deepvein::engine
