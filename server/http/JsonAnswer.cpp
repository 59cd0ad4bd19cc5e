/*
 * Builds the shared JSON and empty answers; JsonError goes through JsonAnswer, which goes through
 * JsonText, so their bodies are all serialised the same way.
 */
#include "server/http/JsonAnswer.h"

#include <string>

namespace deepvein::backend {

HttpResponse JsonAnswer(int status, const nlohmann::json& body) {
    HttpResponse response;
    response.Status = status;
    response.Body = JsonText(body);
    return response;
}

std::string JsonText(const nlohmann::json& body) {
    // Replacement characters instead of an exception: stored texts may hold anything.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpResponse JsonError(int status, std::string_view message) {
    return JsonAnswer(status, nlohmann::json{{"error", std::string(message)}});
}

HttpResponse NoContent() {
    HttpResponse response;
    response.Status = 204;
    // A 204 has no body, so it must not announce a content type either.
    response.ContentType.clear();
    return response;
}

}  // namespace deepvein::backend
