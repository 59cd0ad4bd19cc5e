#pragma once

// The game is already running on this profile (another window, or a copy left in the
// background): this copy says so and quits, having touched neither the sign-in nor the saves.

#include <memory>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class PopupAlreadyRunning : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    // Bound to its button.
    void Quit();
};

}  // namespace deepvein
