#pragma once

// The parameters of a URL query ("email=a%40b.c&game=x"), decoded.

#include <map>
#include <optional>
#include <string>

namespace deepvein::backend {

// Nothing when an escape is malformed; a repeated name keeps its first value.
std::optional<std::map<std::string, std::string>> ParseQueryString(const std::string& query);

}  // namespace deepvein::backend
