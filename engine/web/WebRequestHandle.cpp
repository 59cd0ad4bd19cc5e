#include "engine/web/WebRequestHandle.h"

#include <cassert>
#include <utility>

#include "engine/web/WebClient.h"

namespace deepvein::engine {

WebRequestHandle::WebRequestHandle(std::shared_ptr<web_detail::WebCall> call)
    : call_(std::move(call)) {}

WebRequestHandle::~WebRequestHandle() {
    Cancel();
}

WebRequestHandle& WebRequestHandle::operator=(WebRequestHandle&& other) noexcept {
    if (this != &other) {
        Cancel();
        call_ = std::move(other.call_);
    }
    return *this;
}

bool WebRequestHandle::IsDone() const {
    return call_ != nullptr && call_->done;
}

const WebResponse& WebRequestHandle::Response() const {
    assert(IsDone() && "the response is read only once the request is done");
    return call_->response;
}

void WebRequestHandle::Cancel() {
    if (call_ == nullptr) {
        return;
    }
    call_->onComplete = nullptr;
    if (call_->client != nullptr) {
        call_->client->Cancel(call_->id);
    }
}

}  // namespace deepvein::engine
