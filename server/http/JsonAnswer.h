#pragma once

// The answers every route shares: JSON bodies and the {"error": "..."} form of a refusal.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/http/HttpMessage.h"

namespace deepvein::backend {

HttpResponse JsonAnswer(int status, const nlohmann::json& body);
// The body text JsonAnswer sends, for answers put together from pieces.
std::string JsonText(const nlohmann::json& body);
HttpResponse JsonError(int status, std::string_view message);
HttpResponse NoContent();

}  // namespace deepvein::backend
