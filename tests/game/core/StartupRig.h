#pragma once

// The whole game started the way the program starts it, against the real backend running in
// this process on a loopback port: the loader, sign-in through a scripted account choice, the
// document store and the save queues.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/web/WebClient.h"
#include "framework/auth/ScriptedAccountChooser.h"
#include "game/audio/GameSounds.h"
#include "game/core/GameEngineSettings.h"
#include "game/startup/OnlineStack.h"
#include "log/LogCapture.h"
#include "server/host/DeepveinServer.h"
#include "server/storage/Storage.h"

namespace deepvein::testing {

// The log lines written while it lives (the backend's threads write too), with a hook that
// sees each line as it is written.
using RigLog = logging::LogCapture;

inline constexpr const char* kPlayerEmail = "digger@example.com";
inline constexpr const char* kPlayerPassword = "correct horse battery";

class StartupRig {
public:
    explicit StartupRig(AppLoaderSettings loader = {});
    ~StartupRig();

    // Builds the game scene; the loader starts in the first frame.
    void Launch();
    // The game dies (no quit, waiting saves lost) and starts again, as a new process would:
    // the same preferences, remembered sign-in and backend, then Launch().
    void Restart();
    // Frames of 1/60 s a real millisecond apart until `done`, for at most `maxRealSeconds`.
    bool PumpUntil(const std::function<bool()>& done, double maxRealSeconds = 15.0);
    void Pump(double virtualSeconds);
    // While the application is paused the engine runs no frames, so nothing polls the network;
    // this polls it alone until the save queues are answered, the way a phone keeps a
    // backgrounded game's requests going for a moment.
    bool SettleSavesWhilePaused(double maxRealSeconds = 15.0);
    bool Started() const { return _log.Contains("[Info]: Application started"); }

    // The backend goes away and comes back on the same port, with the same data.
    void StopBackend();
    void StartBackend();
    // An operator's command: {"maintenance", "on"}, {"ban", uid}.
    void Admin(std::vector<std::string> args);

    // The names of the open popups, bottom first.
    std::vector<std::string> Popups();
    // The text of the topmost popup named `name`, or nothing.
    std::optional<std::string> PopupText(const std::string& name);
    bool Press(const std::string& path);

    // The stored document of the signed-in player, or nothing.
    std::optional<backend::StoredDocument> Stored(const std::string& uid);
    std::string SignedInUid() const;

    RigLog& Log() { return _log; }
    engine::Engine& GetEngine() { return _engine; }
    engine::Preferences& Prefs() { return _prefs; }
    engine::Platform& GetPlatform() { return _platform; }
    OnlineStack& Online() { return *_online; }
    ScriptedAccountChooser& Chooser() { return *_chooser; }
    backend::DeepveinServer& Backend() { return *_server; }

private:
    void CreateOnline();

    RigLog _log;
    AppLoaderSettings _loader;
    std::filesystem::path _directory;
    std::uint16_t _port = 0;
    std::unique_ptr<backend::DeepveinServer> _server;
    engine::Engine _engine{GameEngineSettings()};
    std::unique_ptr<engine::WebClient> _web;
    engine::Subscription _poll;
    engine::Subscription _reloads;
    engine::Preferences _prefs{{}};
    engine::TextAssets _assets{engine::TextAssets::DefaultRoot()};
    SoundLibrary _sounds = CreateGameSounds();
    engine::Platform _platform;
    std::unique_ptr<ScriptedAccountChooser> _chooser;
    std::unique_ptr<OnlineStack> _online;
    std::unique_ptr<OnlineServices> _services;
};

}  // namespace deepvein::testing
