#include "game/ores/ShineRotator.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "framework/values/Const.h"

namespace deepvein {

void ShineRotator::FixedUpdate() {
    // The transform turns clockwise for positive degrees; keep the angle small over long runs.
    float& rotation = GetNode().GetTransform().rotation;
    rotation = std::fmod(rotation + _speed * Const::TICK, 360.0f);
}

}  // namespace deepvein
