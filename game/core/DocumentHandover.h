#pragma once

// How a read document becomes the running game's starting state: the clock and the player's
// name first, then each feature takes its sections in registration order (the fixed order the
// others rely on); an absent document (all zero) gives a new player's defaults. Sections no
// feature takes stay with the SyncData that saves them (see SyncData.h).

#include <cstdint>

#include "framework/values/BigValue.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Game;
class SyncData;

class DocumentHandover {
public:
    // Hands `stored` to `game` and its features, every value first brought within what a game
    // can hold (ClampPlayerDocument); `save` is the document every later save refills. Throws
    // BigValueFormatError when the stored gold text is not a number.
    static void Apply(const protocol::PlayerDocument& stored, Game& game, SyncData& save);

    // The clock saved with the document: the older Game.LocalTime when set, else
    // System.LocalTime; 0 for a new player (no time away).
    static std::int64_t SavedClock(const protocol::PlayerDocument& loaded);

    // A gold amount stored as text: absent or empty is 0, anything else is read lower-cased, so
    // "1.5E+25" reads too. Throws BigValueFormatError when it is not a number.
    static BigValue GetBigDouble(const protocol::OptionalString& value);
};

}  // namespace deepvein
