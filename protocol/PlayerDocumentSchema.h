#pragma once

// Gatekeeping for player documents arriving from outside (a save sent to the server): the
// document must be exactly the game's document, so a stored one can always be read back.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

inline constexpr std::size_t kMaxPlayerDocumentBytes = 256 * 1024;
// Objects and arrays nested inside each other, the document itself counting as 1.
inline constexpr int kMaxPlayerDocumentDepth = 32;

// Checks a parsed document: an object whose sections and fields all have their stored types
// (integers within their width, finite numbers, strings or null, booleans, lists of sections),
// enumerations within their values, every value one a game can hold (PlayerDocumentRanges.h),
// no fields the game does not write, no string holding
// U+0000, nesting within kMaxPlayerDocumentDepth. Absent fields are allowed: they read as zero
// values.
Validation ValidatePlayerDocument(const nlohmann::json& document);

// Checks raw request text: size first, so a huge input costs nothing, then one parse whose
// nesting lives on the heap (bounded by the size), then the rules above, nesting first, so a
// very deep input costs no stack. Gives the parsed document on success.
Result<nlohmann::json> ParsePlayerDocumentText(std::string_view text);

}  // namespace deepvein::protocol
