#pragma once

#include "engine/scene/Component.h"

namespace deepvein {

// Turns a loading spinner while it is shown.
class AdSpinner : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 300.0f;

protected:
    void Update() override;
};

}  // namespace deepvein
