#pragma once

// A quick first look at player document text for bulk work: one pass over the bytes, no tree,
// reading the document the game writes. It only ever answers "valid, and this is the document";
// anything it is not sure of (escapes, non-ASCII text, repeated or unknown fields, odd numbers,
// any error) it leaves to ParsePlayerDocumentText, which gives the answer and the reason. So it
// never accepts a document that one refuses, and what it reads equals DecodePlayerDocument's.

#include <optional>
#include <string_view>

#include "protocol/PlayerDocument.h"

namespace deepvein::protocol {

std::optional<PlayerDocument> ScanPlainPlayerDocument(std::string_view text);

}  // namespace deepvein::protocol
