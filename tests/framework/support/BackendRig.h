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
    engine::Engine& GetEngine() { return _engine; }
    engine::WebClient& Web() { return *_web; }
    engine::Platform& GetPlatform() { return _platform; }
    engine::EventView<> Frames() { return _engine.ServicesEvent(); }
    // A node of the scene for the components under test.
    engine::Node& Holder() { return *_holder; }
    // Destroys every node, as a scene reload does, and makes a fresh holder.
    void ResetScene();
    backend::DeepveinServer& Backend() { return *_server; }
    const std::filesystem::path& Directory() const { return _directory; }

    // Runs frames of virtual time (a real millisecond apart, so answers can come) until `done`
    // or until `maxRealSeconds` of real time; true when `done` held.
    bool PumpUntil(const std::function<bool()>& done, double maxRealSeconds = 10.0);
    // Runs `virtualSeconds` of frames, a real millisecond apart.
    void Pump(double virtualSeconds);

    // The backend goes away and comes back on the same port, with the same data.
    void StopBackend();
    void StartBackend();

private:
    std::filesystem::path _directory;
    std::uint16_t _port = 0;
    std::unique_ptr<backend::DeepveinServer> _server;
    engine::Engine _engine;
    std::unique_ptr<engine::WebClient> _web;
    engine::Subscription _poll;
    engine::Platform _platform;
    engine::Node* _holder = nullptr;
};

}  // namespace deepvein::testing
