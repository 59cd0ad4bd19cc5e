/*
 * Ties a request's life to its handle: destroying the handle or assigning over it cancels the
 * request.
 */
#include "engine/web/WebRequestHandle.h"

#include <cassert>
#include <utility>

#include "engine/web/WebClient.h"

namespace deepvein::engine {

WebRequestHandle::WebRequestHandle(std::shared_ptr<web_detail::WebCall> call)
    : _call(std::move(call)) {}

WebRequestHandle::~WebRequestHandle() {
    Cancel();
}

WebRequestHandle& WebRequestHandle::operator=(WebRequestHandle&& other) noexcept {
    // Without this check a self-move would cancel the request it holds.
    if (this != &other) {
        Cancel();
        _call = std::move(other._call);
    }
    return *this;
}

bool WebRequestHandle::IsDone() const {
    return _call != nullptr && _call->done;
}

const WebResponse& WebRequestHandle::Response() const {
    assert(IsDone() && "the response is read only once the request is done");
    return _call->response;
}

void WebRequestHandle::Cancel() {
    // A moved-from handle holds no call.
    if (_call == nullptr) {
        return;
    }
    _call->onComplete = nullptr;
    // Null once the request has ended, so cancelling then only drops the callback.
    if (_call->client != nullptr) {
        _call->client->Cancel(_call->id);
    }
}

}  // namespace deepvein::engine
