#pragma once

#include <cstdint>
#include <vector>

#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

namespace deepvein::engine {

// What moves requests over the wire for WebClient: libcurl in the game, a script in tests and
// headless runs. Called on the main thread only, and never blocking it.
class WebTransport {
public:
    using RequestId = std::uint64_t;

    struct Completion {
        RequestId id = 0;
        WebResponse response;
    };

    virtual ~WebTransport() = default;

    // Begins a transfer. Failures that show at once are reported by the next Poll, like others.
    virtual void Start(RequestId id, const WebRequest& request) = 0;
    // Drops a started transfer; its completion is never reported.
    virtual void Cancel(RequestId id) = 0;
    // Moves the transfers along and hands over the ones that ended since the last call.
    virtual std::vector<Completion> Poll() = 0;
};

}  // namespace deepvein::engine
