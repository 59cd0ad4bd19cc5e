#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {

// Moves its node under gravity on every fixed step; a static body stays where it is.
class Rigidbody2D : public Component {
public:
    bool IsStatic() const { return static_; }
    // Making a body static also stops it.
    void SetStatic(bool isStatic);
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }

    // One fixed step of `seconds` under `gravity` (pixels per second squared, downwards).
    void Step(float seconds, float gravity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool static_ = false;
    Vec2 velocity_;
    float gravityScale_ = 1.0f;
};

}  // namespace deepvein::engine
