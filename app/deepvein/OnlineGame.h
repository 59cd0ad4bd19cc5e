#pragma once

// The backend the game plays against and the sign-in and save services that live for the whole
// program. With no server address given, the backend runs inside the game on a loopback port,
// its SQLite file under the user's data directory, so one command plays the whole game.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/events/Subscription.h"
#include "game/startup/OnlineServices.h"

namespace deepvein::engine {
class Engine;
}

namespace deepvein::backend {
class DeepveinServer;
}

namespace deepvein {

class AccountChooserDialog;
class OnlineStack;
class ProfileLock;

struct OnlineOptions {
    std::optional<std::string> serverUrl;  // empty: the embedded backend
    bool isDevelopClient = false;
};

class OnlineGame {
public:
    // Takes `lock` (held) for as long as it plays. Throws std::runtime_error when the embedded
    // backend cannot start.
    OnlineGame(engine::Engine& engine, const OnlineOptions& options,
               std::unique_ptr<ProfileLock> lock);
    // Clears the scene first: its components hold on to these services.
    ~OnlineGame();
    OnlineGame(const OnlineGame&) = delete;
    OnlineGame& operator=(const OnlineGame&) = delete;

    OnlineServices& Services() { return *_services; }
    const BackendAddress& Address() const { return _address; }
    // Requests under way, and those of them answered so far delivered now (as each frame does),
    // for a window that looks between its frames: a chain of requests then goes on at once.
    bool RequestsOut() const;
    std::size_t DeliverAnswers();

    // Where the embedded backend keeps its data: "embedded" in the user's data directory.
    static std::filesystem::path EmbeddedDataDirectory();

private:
    engine::Engine& _engine;
    std::unique_ptr<ProfileLock> _lock;  // first in, last out
    std::unique_ptr<backend::DeepveinServer> _embedded;
    BackendAddress _address;
    std::unique_ptr<engine::WebClient> _web;
    engine::Subscription _poll;
    std::unique_ptr<AccountChooserDialog> _chooser;
    std::unique_ptr<OnlineStack> _stack;
    std::unique_ptr<OnlineServices> _services;
};

}  // namespace deepvein
