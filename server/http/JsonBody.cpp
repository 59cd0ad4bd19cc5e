/*
 * Parses a request body into a JSON object and reads its string members, reporting failure as an
 * empty optional rather than an exception.
 */
#include "server/http/JsonBody.h"

namespace deepvein::backend {

std::optional<nlohmann::json> ParseJsonObject(const std::string& body, std::size_t maxBytes) {
    if (body.size() > maxBytes) {
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    // Bad JSON yields a discarded value, which is not an object, so one test covers both.
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace deepvein::backend
