#pragma once

// The transport's event loop a request arrived on, offered to its handler (HttpRequest::Loop) so
// work that waits on a socket of its own can wait there without blocking the loop, and blocking
// work can still go to the transport's workers. Every callback runs on that loop's thread, except
// Offload's, which runs on a worker.

#include <functional>

namespace deepvein::backend {

class IoLoop {
public:
    virtual ~IoLoop() = default;

    // Calls `ready` once, on this loop, when `fd` can be read (or written); not after Forget.
    virtual void WhenReadable(int fd, std::function<void()> ready) = 0;
    virtual void WhenWritable(int fd, std::function<void()> ready) = 0;
    // Drops every watch of `fd`; called before the descriptor is closed.
    virtual void Forget(int fd) = 0;
    // Runs `work` on one of the transport's worker threads, where it may block.
    virtual void Offload(std::function<void()> work) = 0;
};

}  // namespace deepvein::backend
