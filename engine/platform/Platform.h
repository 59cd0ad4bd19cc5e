#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"

namespace deepvein::engine {

// The facts and services of the device the game runs on, and the game's requests to the engine
// loop (quit, reload the scene), which the loop reads once per frame.
class Platform {
public:
    Platform(AppInfo app, std::string deviceLanguage, std::unique_ptr<Clipboard> clipboard,
             std::unique_ptr<UrlOpener> urlOpener);

    // Only absolute http and https addresses are opened.
    static bool IsOpenableAddress(std::string_view url);

    const AppInfo& App() const { return app_; }
    const std::string& DeviceLanguage() const { return deviceLanguage_; }
    Clipboard& SystemClipboard() { return *clipboard_; }

    // Logs and answers false for a refused address or a handler that would not start.
    bool OpenUrl(std::string_view url);

    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    // An idle game is watched more than touched: while set, the window backend keeps the
    // screen from sleeping (the headless one has no screen).
    void SetScreenNeverSleeps(bool never) { screenNeverSleeps_ = never; }
    bool ScreenNeverSleeps() const { return screenNeverSleeps_; }

    void RequestSceneReload() { sceneReloadRequested_ = true; }
    // True once per request: the loop reloads and the request is spent.
    bool TakeSceneReloadRequest();

private:
    AppInfo app_;
    std::string deviceLanguage_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<UrlOpener> urlOpener_;
    bool quitRequested_ = false;
    bool sceneReloadRequested_ = false;
    bool screenNeverSleeps_ = false;
};

}  // namespace deepvein::engine
