#include "app/deepvein/OnlineGame.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/platform/AppInfo.h"
#include "engine/web/WebClient.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/auth/UserDataDirectory.h"
#include "framework/log/Log.h"
#include "game/core/OnlineStack.h"
#include "game/ui/AccountChooserDialog.h"
#include "server/admin/AdminCommand.h"
#include "server/host/DeepveinServer.h"

namespace deepvein {
namespace {

std::unique_ptr<server::DeepveinServer> StartEmbedded(std::uint16_t& port) {
    const std::filesystem::path directory = OnlineGame::EmbeddedDataDirectory();
    if (directory.empty()) {
        throw std::runtime_error("no user data directory for the embedded backend (HOME unset)");
    }
    server::ServerConfig config;
    config.Host = "127.0.0.1";
    config.Port = 0;
    config.DataDir = directory.string();
    config.Threads = 2;
    config.AccessLog = false;
    auto embedded = std::make_unique<server::DeepveinServer>(config);
    std::string error;
    if (!embedded->Start(error)) {
        throw std::runtime_error("the embedded backend did not start: " + error);
    }
    port = embedded->Port();
    // The embedded backend serves only this build, so it accepts this build's version.
    std::string output;
    server::RunAdminCommand(embedded->GetStorage(),
                            {"admin", "versions", engine::AppInfo::Current().version}, output);
    return embedded;
}

}  // namespace

std::filesystem::path OnlineGame::EmbeddedDataDirectory() {
    const std::filesystem::path user = UserDataDirectory::Resolve();
    return user.empty() ? user : user / "embedded";
}

OnlineGame::OnlineGame(engine::Engine& engine, const OnlineOptions& options) : engine_(engine) {
    if (options.serverUrl) {
        address_ = BackendAddress(*options.serverUrl);
    } else {
        std::uint16_t port = 0;
        embedded_ = StartEmbedded(port);
        address_ = BackendAddress("http://127.0.0.1:" + std::to_string(port));
        Log::Info("Embedded backend on " + address_.Base());
    }
    web_ = std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport());
    poll_ = engine.ServicesEvent.Subscribe([this] { web_->Poll(); });
    chooser_ = std::make_unique<AccountChooserDialog>(engine);
    stack_ = std::make_unique<OnlineStack>(*web_, address_, RememberedSignIn::DefaultFile(),
                                           *chooser_, engine::EventView(engine.ServicesEvent));
    AppLoaderSettings loader;
    loader.isDevelopClient = options.isDevelopClient;
    services_ =
        std::make_unique<OnlineServices>(stack_->Services(AuthSettings::FromEnvironment(), loader));
}

OnlineGame::~OnlineGame() {
    engine_.GetScene().Clear();
    services_.reset();
    stack_.reset();
    chooser_.reset();
    poll_ = {};
    web_.reset();
    if (embedded_) {
        embedded_->Stop();
    }
}

}  // namespace deepvein
