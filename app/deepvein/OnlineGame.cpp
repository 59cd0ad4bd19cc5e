/*
 * Sets up everything the game needs to play against a backend, and takes it down in the reverse
 * order. It either uses the given address or starts a server in this process and points the
 * address at it. The web client, the account chooser and the online stack are then built on that
 * address, and the services handed to the game come from the stack. Answers to requests arrive
 * through polling, once per services event or when a caller asks for it.
 */
#include "app/deepvein/OnlineGame.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/platform/AppInfo.h"
#include "engine/web/WebClient.h"
#include "framework/auth/ProfileLock.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/auth/UserDataDirectory.h"
#include "framework/log/Log.h"
#include "game/core/OnlineStack.h"
#include "game/ui/AccountChooserDialog.h"
#include "server/admin/AdminCommand.h"
#include "server/host/DeepveinServer.h"

namespace deepvein {
namespace {

// Returns a running server and sets `port` to the one it listens on. Each failure to start leaves
// as a std::runtime_error with a readable reason.
std::unique_ptr<backend::DeepveinServer> StartEmbedded(std::uint16_t& port) {
    const std::filesystem::path directory = OnlineGame::EmbeddedDataDirectory();
    if (directory.empty()) {
        throw std::runtime_error("no user data directory for the embedded backend (HOME unset)");
    }
    backend::ServerConfig config;
    config.Host = "127.0.0.1";
    // Port 0 lets the system pick a free port, which is why the number is read back only after the
    // start.
    config.Port = 0;
    config.DataDir = directory.string();
    // One player's requests, one at a time: a small pool of its own, not one thread per core.
    config.Threads = 1;
    config.PasswordPool.Threads = 1;
    config.AccessLog = false;
    auto embedded = std::make_unique<backend::DeepveinServer>(config);
    try {
        embedded->Start();
    } catch (const std::runtime_error& failure) {
        throw std::runtime_error(std::string("the embedded backend did not start: ") +
                                 failure.what());
    }
    port = embedded->Port();
    // The embedded backend serves only this build, so it accepts this build's version.
    std::string output;
    backend::RunAdminCommand(embedded->GetStorage(),
                             {"admin", "versions", engine::AppInfo::Current().version}, output);
    return embedded;
}

}  // namespace

std::filesystem::path OnlineGame::EmbeddedDataDirectory() {
    // An empty path stays empty, so the caller can detect it; appending to it would give a
    // relative "embedded" in the working directory.
    const std::filesystem::path user = UserDataDirectory::Resolve();
    return user.empty() ? user : user / "embedded";
}

OnlineGame::OnlineGame(engine::Engine& engine, const OnlineOptions& options,
                       std::unique_ptr<ProfileLock> lock)
    : _engine(engine), _lock(std::move(lock)) {
    if (options.serverUrl) {
        _address = BackendAddress(*options.serverUrl);
    } else {
        std::uint16_t port = 0;
        _embedded = StartEmbedded(port);
        _address = BackendAddress("http://127.0.0.1:" + std::to_string(port));
        Log::Info("Embedded backend on " + _address.Base());
    }
    _web = std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport());
    // The callback uses `_web`, so the client is created before this subscription and destroyed
    // after it ends.
    _poll = engine.ServicesEvent().Subscribe([this] { _web->Poll(); });
    _chooser = std::make_unique<AccountChooserDialog>(engine);
    // The embedded backend's port changes every run; its data directory names it instead.
    const std::string backendKey =
        options.serverUrl ? _address.Base() : "embedded:" + EmbeddedDataDirectory().string();
    // Saves not yet acknowledged wait beside the remembered sign-in, one file per account.
    _stack = std::make_unique<OnlineStack>(
        *_web, _address, RememberedSignIn::DefaultFile(backendKey), *_chooser,
        engine.ServicesEvent(), CloudSaves::Journals{UserDataDirectory::Resolve(), backendKey});
    AppLoaderSettings loader;
    loader.isDevelopClient = options.isDevelopClient;
    // The services are drawn from the stack, which must therefore outlive them.
    _services =
        std::make_unique<OnlineServices>(_stack->Services(AuthSettings::FromEnvironment(), loader));
}

bool OnlineGame::RequestsOut() const {
    return _web->PendingCount() > 0;
}

std::size_t OnlineGame::DeliverAnswers() {
    // The same poll the services event runs, so answers are handled on the caller's thread in the
    // same way.
    return _web->Poll();
}

// Users go before what they use: the services before their stack, the stack before the chooser and
// web client it refers to, and the polling before the client it calls. The server stops once no
// client is left. The profile lock, declared ahead of the other owned members, is released after
// this body, when the server is gone too.
OnlineGame::~OnlineGame() {
    _engine.GetScene().Clear();
    _services.reset();
    _stack.reset();
    _chooser.reset();
    _poll = {};
    _web.reset();
    if (_embedded) {
        _embedded->Stop();
    }
}

}  // namespace deepvein
