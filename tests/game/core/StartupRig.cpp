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
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

}  // namespace

StartupRig::StartupRig(AppLoaderSettings loader)
    : loader_(loader),
      directory_(MakeDirectory()),
      web_(std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport())),
      poll_(engine_.ServicesEvent.Subscribe([this] { web_->Poll(); })),
      platform_(engine::AppInfo{"1.0.0", "com.deepvein.game", "Development"}, "English",
                std::make_unique<engine::MemoryClipboard>(),
                std::make_unique<engine::RecordingUrlOpener>()) {
    StartBackend();
    // As the program does: a sign-out or a cloud load starts the game over.
    reloads_ = engine_.ServicesEvent.Subscribe([this] {
        if (platform_.TakeSceneReloadRequest()) {
            engine_.GetScene().Reload();
        }
    });
    CreateOnline();
}

void StartupRig::CreateOnline() {
    chooser_ = std::make_unique<ScriptedAccountChooser>(engine::EventView(engine_.ServicesEvent));
    online_ = std::make_unique<OnlineStack>(
        *web_, BackendAddress("http://127.0.0.1:" + std::to_string(port_)),
        directory_ / "user" / "signin", *chooser_, engine::EventView(engine_.ServicesEvent));
    services_ = std::make_unique<OnlineServices>(online_->Services(AuthSettings{}, loader_));
}

void StartupRig::Restart() {
    engine_.GetScene().Clear();
    services_.reset();
    online_.reset();
    chooser_.reset();
    if (engine_.IsPaused()) {
        engine_.Resume();
    }
    CreateOnline();
    Launch();
}

StartupRig::~StartupRig() {
    engine_.GetScene().Clear();
    online_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void StartupRig::Launch() {
    chooser_->Script(AccountCredentials{kPlayerEmail, kPlayerPassword});
    engine_.GetScene().Load([this](engine::Scene& scene) {
        GameScene::Build(scene, GameServices{prefs_, assets_, platform_, sounds_, services_.get()});
    });
}

bool StartupRig::PumpUntil(const std::function<bool()>& done, double maxRealSeconds) {
    return engine::testing::PumpUntil(engine_, done, maxRealSeconds);
}

void StartupRig::Pump(double virtualSeconds) {
    engine::testing::Pump(engine_, virtualSeconds);
}

bool StartupRig::SettleSavesWhilePaused(double maxRealSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(maxRealSeconds));
    while (!online_->Saves().IsSettled()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        web_->Poll();
        online_->Saves().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void StartupRig::StopBackend() {
    server_.reset();
}

void StartupRig::StartBackend() {
    server::ServerConfig config;
    config.Port = port_;
    config.DataDir = (directory_ / "server").string();
    config.Threads = 2;
    config.AccessLog = false;
    config.Identity.Cost = server::PasswordCost::Minimum();
    server_ = std::make_unique<server::DeepveinServer>(config);
    std::string error;
    if (!server_->Start(error)) {
        throw std::runtime_error("backend did not start: " + error);
    }
    port_ = server_->Port();
}

void StartupRig::Admin(std::vector<std::string> args) {
    args.insert(args.begin(), "admin");
    std::string output;
    if (server::RunAdminCommand(server_->GetStorage(), args, output) != 0) {
        throw std::runtime_error("admin command failed: " + output);
    }
}

std::vector<std::string> StartupRig::Popups() {
    std::vector<std::string> names;
    if (const engine::Node* layer = engine_.GetScene().Find("PopupCanvas")) {
        for (const auto& child : layer->Children()) {
            if (!child->IsDestroyed()) {
                names.push_back(child->Name());
            }
        }
    }
    return names;
}

std::optional<std::string> StartupRig::PopupText(const std::string& name) {
    const engine::Node* layer = engine_.GetScene().Find("PopupCanvas");
    if (layer == nullptr) {
        return std::nullopt;
    }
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
    engine::Node* node = engine_.GetScene().Find(path);
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return false;
    }
    const engine::PointerHit hit =
        engine::PointerInput::Press(engine_.GetScene(), node->WorldRect().Center());
    return hit.handler == node;
}

std::optional<server::StoredDocument> StartupRig::Stored(const std::string& uid) {
    return server_->GetStorage().LoadDocument(uid);
}

std::string StartupRig::SignedInUid() const {
    const Game* game = Game::Instance();
    if (game == nullptr || !game->Auth().IsSignedIn()) {
        return {};
    }
    return game->Auth().AuthUID();
}

}  // namespace deepvein::testing
