#pragma once

#include <functional>
#include <memory>

#include "engine/web/WebResponse.h"
#include "engine/web/WebTransport.h"

namespace deepvein::engine {

class WebClient;

namespace web_detail {

// Shared by the handle and the client until the request ends or is dropped.
struct WebCall {
    WebClient* client = nullptr;  // null once ended, cancelled or the client is gone
    WebTransport::RequestId id = 0;
    bool done = false;
    WebResponse response;
    std::function<void(const WebResponse&)> onComplete;
};

}  // namespace web_detail

// A request in flight, owned by whoever waits for it. Letting it go cancels the request, and its
// completion callback is then never called; a routine can instead wait on IsDone().
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    explicit WebRequestHandle(std::shared_ptr<web_detail::WebCall> call);
    ~WebRequestHandle();
    WebRequestHandle(WebRequestHandle&& other) noexcept = default;
    WebRequestHandle& operator=(WebRequestHandle&& other) noexcept;
    WebRequestHandle(const WebRequestHandle&) = delete;
    WebRequestHandle& operator=(const WebRequestHandle&) = delete;

    // True once the response has been delivered by WebClient::Poll.
    bool IsDone() const;
    // Valid once IsDone().
    const WebResponse& Response() const;
    // Stops the request unless it already ended; safe to call more than once.
    void Cancel();
    // Lets the request run on without this handle (fire and forget); its callback still runs.
    void Detach() { _call.reset(); }

    explicit operator bool() const { return _call != nullptr; }

private:
    std::shared_ptr<web_detail::WebCall> _call;
};

}  // namespace deepvein::engine
