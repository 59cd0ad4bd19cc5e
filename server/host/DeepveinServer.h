#pragma once

// One running backend: storage, identity, documents, leaderboards and the web API behind one
// HTTP listener. The deepvein-server program runs one; the game starts one in-process on a
// loopback port as its embedded default.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/host/ServerConfig.h"

namespace deepvein::backend {

class Storage;

class DeepveinServer {
public:
    explicit DeepveinServer(ServerConfig config);
    ~DeepveinServer();
    DeepveinServer(const DeepveinServer&) = delete;
    DeepveinServer& operator=(const DeepveinServer&) = delete;

    // Opens the store and listens; the leaderboards load meanwhile (see WaitUntilReady). A start
    // that fails throws std::runtime_error saying why, as every start of the programs does.
    void Start();
    // True once the leaderboards are loaded (in shared mode: built and current), waiting at most
    // `timeout`. While they load, leaderboard queries and /healthz answer 503 with Retry-After
    // (in shared mode only while Redis holds no boards at all); everything else is served.
    bool WaitUntilReady(std::chrono::milliseconds timeout);
    // Stops listening and waits for running requests. Idempotent.
    void Stop();

    // The bound port, once started.
    std::uint16_t Port() const;
    // The open store, once started (for admin work and tests).
    Storage& GetStorage();

private:
    struct Parts;

    // The store's bans and its clock, every BanPollInterval.
    void PollBans();
    // Who the boards leave out: the banned, and the flagged when DocumentSettings::HideFlagged.
    std::vector<std::string> HiddenUids();

    ServerConfig _config;
    std::unique_ptr<Parts> _parts;
    std::mutex _pollMutex;
    std::condition_variable _pollWake;
    bool _stopping = false;
    std::thread _poller;
};

}  // namespace deepvein::backend
