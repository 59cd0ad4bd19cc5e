#include "tests/framework/support/BackendRig.h"

#include <stdlib.h>

#include <stdexcept>
#include <thread>

#include "engine/backend/curl/CurlWebTransport.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "tests/engine/support/EnginePump.h"

namespace deepvein::testing {
namespace {

std::filesystem::path MakeDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-cloud-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

server::ServerConfig TestConfig(const std::filesystem::path& directory, std::uint16_t port) {
    server::ServerConfig config;
    config.Port = port;
    config.DataDir = (directory / "server").string();
    config.Threads = 2;
    config.AccessLog = false;
    // Argon2 at its cheapest: a sign-in per test stays fast.
    config.Identity.Cost = server::PasswordCost::Minimum();
    return config;
}

}  // namespace

BackendRig::BackendRig()
    : directory_(MakeDirectory()),
      web_(std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport())),
      poll_(engine_.ServicesEvent.Subscribe([this] { web_->Poll(); })),
      platform_(engine::AppInfo{"1.0.0", "com.deepvein.game", "Development"}, "en",
                std::make_unique<engine::MemoryClipboard>(),
                std::make_unique<engine::RecordingUrlOpener>()) {
    StartBackend();
    holder_ = &engine_.GetScene().CreateRoot("Game");
}

BackendRig::~BackendRig() {
    engine_.GetScene().Clear();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

BackendAddress BackendRig::Address() const {
    return BackendAddress("http://127.0.0.1:" + std::to_string(port_));
}

bool BackendRig::PumpUntil(const std::function<bool()>& done, double maxRealSeconds) {
    return engine::testing::PumpUntil(engine_, done, maxRealSeconds);
}

void BackendRig::Pump(double virtualSeconds) {
    engine::testing::Pump(engine_, virtualSeconds);
}

void BackendRig::ResetScene() {
    engine_.GetScene().Clear();
    holder_ = &engine_.GetScene().CreateRoot("Game");
}

void BackendRig::StopBackend() {
    server_.reset();
}

void BackendRig::StartBackend() {
    server_ = std::make_unique<server::DeepveinServer>(TestConfig(directory_, port_));
    std::string error;
    if (!server_->Start(error)) {
        throw std::runtime_error("backend did not start: " + error);
    }
    port_ = server_->Port();
}

}  // namespace deepvein::testing
