#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestHandle.h"
#include "engine/web/WebResponse.h"
#include "engine/web/WebTransport.h"

namespace deepvein::engine {

// The game's door to the web: requests go out at once and their answers come back on the main
// thread, from Poll(), which the engine calls once per frame. No call here waits on the network.
class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;

    explicit WebClient(std::unique_ptr<WebTransport> transport);
    // Cancels whatever is still in flight without calling back.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // `onComplete` (optional) runs inside a later Poll(), never inside Send().
    [[nodiscard]] WebRequestHandle Send(const WebRequest& request, Callback onComplete = {});

    // Delivers the requests that ended, and says how many. Callbacks may send, cancel or drop
    // other requests.
    std::size_t Poll();

    std::size_t PendingCount() const { return _pending.size(); }

private:
    friend class WebRequestHandle;
    void Cancel(WebTransport::RequestId id);

    std::unique_ptr<WebTransport> _transport;
    std::unordered_map<WebTransport::RequestId, std::shared_ptr<web_detail::WebCall>> _pending;
    WebTransport::RequestId _nextId = 1;
};

}  // namespace deepvein::engine
