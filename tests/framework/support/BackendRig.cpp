/*
 * Starts a backend on a loopback port with its data in a temporary directory, and connects an
 * engine to it through a curl web client. Each engine services event polls that client, so answers
 * are delivered only while frames are pumped. The port and directory outlive a single server,
 * which lets StopBackend and StartBackend imitate an outage.
 */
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
    // mkdtemp replaces the X's in place, so pattern holds the real, unique name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

backend::ServerConfig TestConfig(const std::filesystem::path& directory, std::uint16_t port) {
    backend::ServerConfig config;
    config.Port = port;
    config.DataDir = (directory / "server").string();
    config.Threads = 2;
    config.AccessLog = false;
    // Argon2 at its cheapest: a sign-in per test stays fast.
    config.Identity.Cost = backend::PasswordCost::Minimum();
    return config;
}

}  // namespace

// _poll's lambda uses _web, which is declared, and so built, before it.
BackendRig::BackendRig()
    : _directory(MakeDirectory()),
      _web(std::make_unique<engine::WebClient>(engine::CreateCurlWebTransport())),
      _poll(_engine.ServicesEvent().Subscribe([this] { _web->Poll(); })),
      _platform(engine::AppInfo{"1.0.0", "com.deepvein.game", "Development"}, "en",
                std::make_unique<engine::MemoryClipboard>(),
                std::make_unique<engine::RecordingUrlOpener>()) {
    StartBackend();
    _holder = &_engine.GetScene().CreateRoot("Game");
}

BackendRig::~BackendRig() {
    // Nodes go first, while the web client their components use still exists; the server stops
    // before its data directory is removed.
    _engine.GetScene().Clear();
    _server.reset();
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(_directory, ignored);
}

BackendAddress BackendRig::Address() const {
    return BackendAddress("http://127.0.0.1:" + std::to_string(_port));
}

bool BackendRig::PumpUntil(const std::function<bool()>& done, double maxRealSeconds) {
    return engine::testing::PumpUntil(_engine, done, maxRealSeconds);
}

void BackendRig::Pump(double virtualSeconds) {
    engine::testing::Pump(_engine, virtualSeconds);
}

void BackendRig::ResetScene() {
    // Destroys the old holder and its components, so references taken from them earlier are
    // invalid.
    _engine.GetScene().Clear();
    _holder = &_engine.GetScene().CreateRoot("Game");
}

void BackendRig::StopBackend() {
    _server.reset();
}

void BackendRig::StartBackend() {
    // _port is 0 on the first start, and the port the server reports is stored below; later starts
    // pass that one, so existing addresses stay valid.
    _server = std::make_unique<backend::DeepveinServer>(TestConfig(_directory, _port));
    _server->Start();
    if (!_server->WaitUntilReady(std::chrono::seconds(30))) {
        throw std::runtime_error("backend did not load its leaderboards");
    }
    _port = _server->Port();
}

}  // namespace deepvein::testing
