#include "engine/web/WebClient.h"

#include <utility>
#include <vector>

namespace deepvein::engine {

WebClient::WebClient(std::unique_ptr<WebTransport> transport) : _transport(std::move(transport)) {}

WebClient::~WebClient() {
    for (auto& [id, call] : _pending) {
        _transport->Cancel(id);
        call->client = nullptr;
        call->onComplete = nullptr;
        call->done = true;
        call->response.error = "Cancelled: the web client shut down";
    }
}

WebRequestHandle WebClient::Send(const WebRequest& request, Callback onComplete) {
    auto call = std::make_shared<web_detail::WebCall>();
    call->client = this;
    call->id = _nextId++;
    call->onComplete = std::move(onComplete);
    _pending.emplace(call->id, call);
    _transport->Start(call->id, request);
    return WebRequestHandle(std::move(call));
}

std::size_t WebClient::Poll() {
    std::vector<WebTransport::Completion> completions = _transport->Poll();
    std::size_t delivered = 0;
    for (auto& completion : completions) {
        auto found = _pending.find(completion.id);
        if (found == _pending.end()) {
            continue;  // cancelled by an earlier callback of this batch
        }
        std::shared_ptr<web_detail::WebCall> call = std::move(found->second);
        _pending.erase(found);
        call->client = nullptr;
        call->done = true;
        call->response = std::move(completion.response);
        ++delivered;
        if (auto onComplete = std::exchange(call->onComplete, nullptr)) {
            onComplete(call->response);
        }
    }
    return delivered;
}

void WebClient::Cancel(WebTransport::RequestId id) {
    auto found = _pending.find(id);
    if (found == _pending.end()) {
        return;
    }
    found->second->client = nullptr;
    _pending.erase(found);
    _transport->Cancel(id);
}

}  // namespace deepvein::engine
