#pragma once

#include "engine/scene/Component.h"

namespace deepvein {

// Turns the glow behind the ore slowly clockwise.
class ShineRotator : public engine::Component {
public:
    explicit ShineRotator(float speed) : _speed(speed) {}

protected:
    void FixedUpdate() override;

private:
    float _speed;  // degrees per second
};

}  // namespace deepvein
