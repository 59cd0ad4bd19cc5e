#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "game/startup/AppLoader.h"

namespace deepvein {

// The loading screen shown through the whole start-up: the mine's dark, a progress bar and the
// stage text under it ("LoaderCanvas/Bar", "LoaderCanvas/Description"), and the line offering
// the sign-in again or quitting, hidden until the account choice ends without an account
// ("LoaderCanvas/SignInLine/SignInAgainBtn", ".../QuitBtn").
class LoaderCanvas {
public:
    static std::unique_ptr<engine::Node> Template();
    // The widgets of a built loading screen, for the loader to drive.
    static LoaderWidgets Widgets(engine::Node& canvas);
};

}  // namespace deepvein
