#pragma once

// The values a real game can hold, as the field tables bound them: the server refuses a document
// outside them, the game's encoder asserts on one, and the game pulls a stored one back in.

#include "protocol/PlayerDocument.h"
#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

// The first field outside its bounds (a negative amount, level or counter, an infinite or not
// finite big number, an enumeration outside its values), with its path.
Validation CheckPlayerDocumentRanges(const PlayerDocument& document);

// Moves every field into its bounds: an integer to the nearest bound, a big number that is
// negative, not finite or infinite to zero. True when anything changed.
bool ClampPlayerDocument(PlayerDocument& document);

}  // namespace deepvein::protocol
