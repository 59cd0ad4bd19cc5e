#pragma once

// The real backend started in this process on a loopback port, and an engine whose web client
// talks to it through curl, with the frames pumped until a condition holds. The sign-in and
// document tests build their components on Holder().

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/events/EventView.h"
#include "engine/platform/Platform.h"
#include "engine/web/WebClient.h"
#include "framework/server/BackendAddress.h"
#include "server/host/DeepveinServer.h"

namespace deepvein::testing {

class BackendRig {
public:
    BackendRig();
    ~BackendRig();

    BackendAddress Address() const;
    engine::Engine& GetEngine() { return engine_; }
    engine::WebClient& Web() { return *web_; }
    engine::Platform& GetPlatform() { return platform_; }
    engine::EventView<> Frames() { return engine::EventView(engine_.ServicesEvent); }
    // A node of the scene for the components under test.
    engine::Node& Holder() { return *holder_; }
    // Destroys every node, as a scene reload does, and makes a fresh holder.
    void ResetScene();
    server::DeepveinServer& Backend() { return *server_; }
    const std::filesystem::path& Directory() const { return directory_; }

    // Runs frames of virtual time (a real millisecond apart, so answers can come) until `done`
    // or until `maxRealSeconds` of real time; true when `done` held.
    bool PumpUntil(const std::function<bool()>& done, double maxRealSeconds = 10.0);
    // Runs `virtualSeconds` of frames, a real millisecond apart.
    void Pump(double virtualSeconds);

    // The backend goes away and comes back on the same port, with the same data.
    void StopBackend();
    void StartBackend();

private:
    std::filesystem::path directory_;
    std::uint16_t port_ = 0;
    std::unique_ptr<server::DeepveinServer> server_;
    engine::Engine engine_;
    std::unique_ptr<engine::WebClient> web_;
    engine::Subscription poll_;
    engine::Platform platform_;
    engine::Node* holder_ = nullptr;
};

}  // namespace deepvein::testing
