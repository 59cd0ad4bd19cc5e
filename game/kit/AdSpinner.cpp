/*
 * Turns its node by unscaled time, so the speed ignores time scaling.
 */
#include "game/kit/AdSpinner.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"

namespace deepvein {

void AdSpinner::Update() {
    float& rotation = GetNode().GetTransform().rotation;
    const auto turned =
        static_cast<float>(GetEngine().GetTime().UnscaledDelta() * kDegreesPerSecond);
    // Wraps the angle: 358 plus 6 becomes 4.
    rotation = std::fmod(rotation + turned, 360.0f);
}

}  // namespace deepvein
