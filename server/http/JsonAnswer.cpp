#include "server/http/JsonAnswer.h"

#include <string>

namespace deepvein::server {

HttpResponse JsonAnswer(int status, const nlohmann::json& body) {
    HttpResponse response;
    response.Status = status;
    // Replacement characters instead of an exception: stored texts may hold anything.
    response.Body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

HttpResponse JsonError(int status, std::string_view message) {
    return JsonAnswer(status, nlohmann::json{{"error", std::string(message)}});
}

HttpResponse NoContent() {
    HttpResponse response;
    response.Status = 204;
    response.ContentType.clear();
    return response;
}

}  // namespace deepvein::server
