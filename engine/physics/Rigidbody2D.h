#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

// Moves its node under gravity on every fixed step; a static body stays where it is.
class Rigidbody2D : public Component {
public:
    bool IsStatic() const { return _static; }
    // Making a body static also stops it.
    void SetStatic(bool isStatic);
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale) { _gravityScale = scale; }

    // One fixed step of `seconds` under `gravity` (pixels per second squared, downwards).
    void Step(float seconds, float gravity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _static = false;
    Vec2 _velocity;
    float _gravityScale = 1.0f;
};

}  // namespace deepvein::engine
