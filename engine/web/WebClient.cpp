#include "engine/web/WebClient.h"

#include <utility>
#include <vector>

namespace deepvein::engine {

WebClient::WebClient(std::unique_ptr<WebTransport> transport) : transport_(std::move(transport)) {}

WebClient::~WebClient() {
    for (auto& [id, call] : pending_) {
        transport_->Cancel(id);
        call->client = nullptr;
        call->onComplete = nullptr;
        call->done = true;
        call->response.error = "Cancelled: the web client shut down";
    }
}

WebRequestHandle WebClient::Send(const WebRequest& request, Callback onComplete) {
    auto call = std::make_shared<web_detail::WebCall>();
    call->client = this;
    call->id = nextId_++;
    call->onComplete = std::move(onComplete);
    pending_.emplace(call->id, call);
    transport_->Start(call->id, request);
    return WebRequestHandle(std::move(call));
}

void WebClient::Poll() {
    std::vector<WebTransport::Completion> completions = transport_->Poll();
    for (auto& completion : completions) {
        auto found = pending_.find(completion.id);
        if (found == pending_.end()) {
            continue;  // cancelled by an earlier callback of this batch
        }
        std::shared_ptr<web_detail::WebCall> call = std::move(found->second);
        pending_.erase(found);
        call->client = nullptr;
        call->done = true;
        call->response = std::move(completion.response);
        if (auto onComplete = std::exchange(call->onComplete, nullptr)) {
            onComplete(call->response);
        }
    }
}

void WebClient::Cancel(WebTransport::RequestId id) {
    auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;
    }
    found->second->client = nullptr;
    pending_.erase(found);
    transport_->Cancel(id);
}

}  // namespace deepvein::engine
