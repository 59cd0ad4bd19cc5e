#pragma once

// The backend the game plays against and the sign-in and save services that live for the whole
// program. With no server address given, the backend runs inside the game on a loopback port,
// its SQLite file under the user's data directory, so one command plays the whole game.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/events/Subscription.h"
#include "game/core/OnlineServices.h"

namespace deepvein::engine {
class Engine;
}

namespace deepvein::server {
class DeepveinServer;
}

namespace deepvein {

class AccountChooserDialog;
class OnlineStack;

struct OnlineOptions {
    std::optional<std::string> serverUrl;  // empty: the embedded backend
    bool isDevelopClient = false;
};

class OnlineGame {
public:
    // Throws std::runtime_error when the embedded backend cannot start.
    OnlineGame(engine::Engine& engine, const OnlineOptions& options);
    // Clears the scene first: its components hold on to these services.
    ~OnlineGame();
    OnlineGame(const OnlineGame&) = delete;
    OnlineGame& operator=(const OnlineGame&) = delete;

    OnlineServices& Services() { return *services_; }
    const BackendAddress& Address() const { return address_; }

    // Where the embedded backend keeps its data: "embedded" in the user's data directory.
    static std::filesystem::path EmbeddedDataDirectory();

private:
    engine::Engine& engine_;
    std::unique_ptr<server::DeepveinServer> embedded_;
    BackendAddress address_;
    std::unique_ptr<engine::WebClient> web_;
    engine::Subscription poll_;
    std::unique_ptr<AccountChooserDialog> chooser_;
    std::unique_ptr<OnlineStack> stack_;
    std::unique_ptr<OnlineServices> services_;
};

}  // namespace deepvein
