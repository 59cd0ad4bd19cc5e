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

    const AppInfo& App() const { return _app; }
    const std::string& DeviceLanguage() const { return _deviceLanguage; }
    Clipboard& SystemClipboard() { return *_clipboard; }

    // Logs and answers false for a refused address or a handler that would not start.
    bool OpenUrl(std::string_view url);

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    // An idle game is watched more than touched: while set, the window backend keeps the
    // screen from sleeping (the headless one has no screen).
    void SetScreenNeverSleeps(bool never) { _screenNeverSleeps = never; }
    bool ScreenNeverSleeps() const { return _screenNeverSleeps; }

    void RequestSceneReload() { _sceneReloadRequested = true; }
    // True once per request: the loop reloads and the request is spent.
    bool TakeSceneReloadRequest();

private:
    AppInfo _app;
    std::string _deviceLanguage;
    std::unique_ptr<Clipboard> _clipboard;
    std::unique_ptr<UrlOpener> _urlOpener;
    bool _quitRequested = false;
    bool _sceneReloadRequested = false;
    bool _screenNeverSleeps = false;
};

}  // namespace deepvein::engine
