#pragma once

// Reading the small JSON objects that identity and query requests carry.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace deepvein::backend {

// The body as a JSON object, or nothing when it is larger than `maxBytes`, not JSON, or not an
// object. Small bounds keep deep nesting from costing much.
std::optional<nlohmann::json> ParseJsonObject(const std::string& body, std::size_t maxBytes);

// The member as a string, or nothing when absent or of another type.
std::optional<std::string> StringMember(const nlohmann::json& object, const char* name);

}  // namespace deepvein::backend
