#pragma once

// Parsing of untrusted JSON text with its cost bounded before any tree is built: a size limit,
// then a nesting limit checked by a streaming pass, so neither a 10 MB body nor a
// 100000-deep one can exhaust memory or the stack.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

// `maxDepth` counts nested objects and arrays, the outermost one being 1.
Result<nlohmann::json> ParseBoundedJson(std::string_view text, std::size_t maxBytes, int maxDepth);

// The same nesting check for a value already in memory; iterative, so any depth is safe.
bool JsonDepthWithin(const nlohmann::json& value, int maxDepth);

}  // namespace deepvein::protocol
