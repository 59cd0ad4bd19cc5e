#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/web/WebTransport.h"

namespace deepvein::engine {

// A transport without a network, for headless runs and tests: a responder answers each request,
// or answers nothing yet (the request stays in flight and is asked again on the next poll).
class ScriptedWebTransport final : public WebTransport {
public:
    using Responder = std::function<std::optional<WebResponse>(const WebRequest&)>;

    explicit ScriptedWebTransport(Responder responder) : _responder(std::move(responder)) {}

    void Start(RequestId id, const WebRequest& request) override;
    void Cancel(RequestId id) override;
    std::vector<Completion> Poll() override;

    // Every request started, cancelled ones included, in order.
    const std::vector<WebRequest>& Started() const { return _started; }
    std::size_t InFlight() const { return _inFlight.size(); }

    static WebResponse Answer(long status, std::string body);

private:
    Responder _responder;
    std::vector<WebRequest> _started;
    std::vector<std::pair<RequestId, WebRequest>> _inFlight;
};

}  // namespace deepvein::engine
