/*
 * Plays the network by asking a responder for each answer. Start queues a request, Poll turns
 * answered ones into completions and keeps the rest, and Cancel removes one that is still waiting.
 */
#include "engine/web/ScriptedWebTransport.h"

#include <string>

namespace deepvein::engine {

void ScriptedWebTransport::Start(RequestId id, const WebRequest& request) {
    _started.push_back(request);
    _inFlight.emplace_back(id, request);
}

void ScriptedWebTransport::Cancel(RequestId id) {
    std::erase_if(_inFlight, [id](const auto& entry) { return entry.first == id; });
}

std::vector<WebTransport::Completion> ScriptedWebTransport::Poll() {
    std::vector<Completion> completions;
    // The responder may not start requests (only WebClient callbacks do, after this returns).
    for (auto it = _inFlight.begin(); it != _inFlight.end();) {
        if (std::optional<WebResponse> response = _responder(it->second)) {
            completions.push_back({it->first, std::move(*response)});
            // erase returns the entry after the removed one, so the iterator is not advanced
            // again.
            it = _inFlight.erase(it);
        } else {
            ++it;
        }
    }
    return completions;
}

WebResponse ScriptedWebTransport::Answer(long status, std::string body) {
    WebResponse response;
    response.status = status;
    response.body = std::move(body);
    // Statuses from 400 up are errors: 404 gets the text "HTTP/1.1 404", while 302 counts as
    // success.
    response.result = status >= 400 ? WebResult::HttpError : WebResult::Success;
    if (status >= 400) {
        response.error = "HTTP/1.1 " + std::to_string(status);
    }
    return response;
}

}  // namespace deepvein::engine
