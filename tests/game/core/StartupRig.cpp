/*
 * Runs the full game against an in-process backend and gives tests the means to pump frames, press
 * buttons and read what was stored. Construction starts the backend first, since its port goes
 * into the address the online stack is built with; Launch then scripts the sign-in and loads the
 * scene. While frames run, the engine's services event polls the network and carries out reload
 * requests. Restart replaces the scene and the online objects but keeps the preferences, the
 * directory and the backend.
 */
#include "tests/game/core/StartupRig.h"

#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/auth/AccountCredentials.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/cloud/CloudSaves.h"
#include "game/core/Game.h"
#include "game/core/GameScene.h"
#include "server/admin/AdminCommand.h"
#include "tests/engine/support/EnginePump.h"

namespace deepvein::testing {
namespace {

std::filesystem::path MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-startup-XXXXXX");
    // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

}  // namespace

StartupRig::StartupRig(AppLoaderSettings loader)
    : _loader(loader),
      _directory(MakeDirectory()),
      _web(std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport())),
      _poll(_engine.ServicesEvent().Subscribe([this] { _web->Poll(); })),
      _platform(engine::AppInfo{"1.0.0", "com.deepvein.game", "Development"}, "English",
                std::make_unique<engine::MemoryClipboard>(),
                std::make_unique<engine::RecordingUrlOpener>()) {
    StartBackend();
    // As the program does: a sign-out or a cloud load starts the game over.
    _reloads = _engine.ServicesEvent().Subscribe([this] {
        // Taking the request also clears it, so one request leads to one reload.
        if (_platform.TakeSceneReloadRequest()) {
            _engine.GetScene().Reload();
        }
    });
    CreateOnline();
}

// The order matters: the stack is given the chooser, and the services come from the stack.
void StartupRig::CreateOnline() {
    _chooser = std::make_unique<ScriptedAccountChooser>(_engine.ServicesEvent());
    _online = std::make_unique<OnlineStack>(
        *_web, BackendAddress("http://127.0.0.1:" + std::to_string(_port)),
        _directory / "user" / "signin", *_chooser, _engine.ServicesEvent());
    _services = std::make_unique<OnlineServices>(_online->Services(AuthSettings{}, _loader));
}

void StartupRig::Restart() {
    // The scene goes first because its components use the services, which are then dropped in the
    // reverse order of their creation.
    _engine.GetScene().Clear();
    _services.reset();
    _online.reset();
    _chooser.reset();
    // A rig paused by the test would otherwise run no frames after Launch.
    if (_engine.IsPaused()) {
        _engine.Resume();
    }
    CreateOnline();
    Launch();
}

StartupRig::~StartupRig() {
    _engine.GetScene().Clear();
    _online.reset();
    _server.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_directory, ignored);
}

void StartupRig::Launch() {
    _chooser->Script(AccountCredentials{kPlayerEmail, kPlayerPassword});
    // _services is read when the builder runs, not when it is handed over, so a scene built after
    // Restart gets the new services.
    _engine.GetScene().Load([this](engine::Scene& scene) {
        GameScene::Build(scene, GameServices{_prefs, _assets, _platform, _sounds, _services.get()});
    });
}

bool StartupRig::PumpUntil(const std::function<bool()>& done, double maxRealSeconds) {
    return engine::testing::PumpUntil(_engine, done, maxRealSeconds);
}

void StartupRig::Pump(double virtualSeconds) {
    engine::testing::Pump(_engine, virtualSeconds);
}

bool StartupRig::SettleSavesWhilePaused(double maxRealSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(maxRealSeconds));
    while (!_online->Saves().IsSettled()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Answers are collected first, so that Pump can act on them in the same round. The sleep
        // leaves the backend's threads time to work.
        _web->Poll();
        _online->Saves().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StartupRig::StopBackend() {
    _server.reset();
}

void StartupRig::StartBackend() {
    backend::ServerConfig config;
    // Zero on the first start, which lets the system pick a free port. The port is stored below,
    // so a later start asks for the same one and existing addresses keep working.
    config.Port = _port;
    config.DataDir = (_directory / "server").string();
    config.Threads = 2;
    config.AccessLog = false;
    config.Identity.Cost = backend::PasswordCost::Minimum();
    _server = std::make_unique<backend::DeepveinServer>(config);
    _server->Start();
    if (!_server->WaitUntilReady(std::chrono::seconds(30))) {
        throw std::runtime_error("backend did not load its leaderboards");
    }
    _port = _server->Port();
}

void StartupRig::Admin(std::vector<std::string> args) {
    // The command parser gets the program name in front, as in argv: {"ban", uid} becomes
    // {"admin", "ban", uid}.
    args.insert(args.begin(), "admin");
    std::string output;
    if (backend::RunAdminCommand(_server->GetStorage(), args, output) != 0) {
        throw std::runtime_error("admin command failed: " + output);
    }
}

std::vector<std::string> StartupRig::Popups() {
    std::vector<std::string> names;
    if (const engine::Node* layer = _engine.GetScene().Find("PopupCanvas")) {
        for (const auto& child : layer->Children()) {
            // A destroyed popup can stay among the children until the end of the frame, so it is
            // left out here.
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
    }
    return names;
}

std::optional<std::string> StartupRig::PopupText(const std::string& name) {
    const engine::Node* layer = _engine.GetScene().Find("PopupCanvas");
    if (layer == nullptr) {
        return std::nullopt;
    }
    // Walks from the last child, the topmost, downwards. A match without a description text is
    // passed over and the search goes on below it.
    for (auto it = layer->Children().rbegin(); it != layer->Children().rend(); ++it) {
        if ((*it)->Name() == name && !(*it)->IsDestroyed()) {
            const engine::Node* text = (*it)->Find("Window/Description");
            if (text != nullptr && text->GetComponent<engine::Text>() != nullptr) {
                return text->GetComponent<engine::Text>()->DisplayedText();
            }
        }
    }
    return std::nullopt;
}

bool StartupRig::Press(const std::string& path) {
    engine::Node* node = _engine.GetScene().Find(path);
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return false;
    }
    // Presses the screen point at the node's centre instead of calling the node. If another node
    // covers it, that one takes the press and the result is false.
    const engine::PointerHit hit =
        engine::PointerInput::Press(_engine.GetScene(), node->WorldRect().Center());
    return hit.handler == node;
}

std::optional<backend::StoredDocument> StartupRig::Stored(const std::string& uid) {
    // Reads the backend's storage directly, so the backend must be running, as for Admin.
    return _server->GetStorage().LoadDocument(uid);
}

std::string StartupRig::SignedInUid() const {
    const Game* game = Game::Instance();
    if (game == nullptr || !game->Auth().IsSignedIn()) {
        return {};
    }
    return game->Auth().AuthUID();
}

}  // namespace deepvein::testing
