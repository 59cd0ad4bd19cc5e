#pragma once

// A loopback HTTP proxy between the game and its backend that applies the faults its rules name
// (connections refused, requests stalled, error statuses, answers cut short, delays), so the game
// can be driven through outages of a real backend. It listens on 127.0.0.1 only and forwards to
// 127.0.0.1 only: it is a test tool, never a way in from elsewhere.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/deepvein-faultproxy/FaultRules.h"

namespace deepvein::faultproxy {

// One request as the proxy saw it and what it did.
struct Exchange {
    std::string method;
    std::string path;
    std::string fault;         // as Describe gives it
    int status = 0;            // the status the client received, 0 when it got none
    std::string saveSequence;  // the request's Save-Sequence header, empty without one
    std::string answer;        // the body the client received when it was whole, at most 1 KiB
};

class FaultProxy {
public:
    FaultProxy(FaultRules& rules, std::uint16_t upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free one). False with `error` filled on failure.
    bool Start(std::uint16_t port, std::string& error);
    // Closes the listener and every connection, then waits for them. Idempotent.
    void Stop();
    std::uint16_t Port() const { return _port; }

    std::vector<Exchange> Exchanges() const;

private:
    void Listen();
    void Serve(int client);
    bool OpenListener(std::string& error);
    void CloseListener();
    void Record(Exchange exchange);

    FaultRules& _rules;
    std::uint16_t _upstreamPort = 0;
    std::uint16_t _port = 0;
    int _listener = -1;
    std::atomic<bool> _stopping{false};
    std::thread _loop;
    mutable std::mutex _mutex;  // guards what follows
    // Connections run on detached threads, each counted here until it ends; Stop waits for 0.
    std::size_t _active = 0;
    std::condition_variable _ended;
    std::vector<Exchange> _exchanges;
};

}  // namespace deepvein::faultproxy
