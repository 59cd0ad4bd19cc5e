#pragma once

// How a read document becomes the running game's starting state: each component takes its
// section in the fixed order the others rely on, and an absent document (all zero) gives a new
// player's defaults. Sections whose components this build does not have yet stay with the
// SyncData that saves them (see SyncData.h).

#include <cstdint>

#include "framework/values/BigValue.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class Game;
class SyncData;

class DocumentHandover {
public:
    // Hands `loaded` to the components of `game`; `save` is the document every later save
    // refills. Throws BigValueFormatError when the stored gold text is not a number.
    static void Apply(const protocol::PlayerDocument& loaded, Game& game, SyncData& save);

    // The clock saved with the document: the older Game.LocalTime when set, else
    // System.LocalTime; 0 for a new player (no time away).
    static std::int64_t SavedClock(const protocol::PlayerDocument& loaded);
    // The older Game.Gold text when it is a non-zero amount, else Resources.Gold.
    static BigValue SavedGold(const protocol::PlayerDocument& loaded);
    // The older Game.Gem when set, else Resources.Gem.
    static std::int32_t SavedGem(const protocol::PlayerDocument& loaded);

    // A gold amount stored as text: absent or empty is 0, anything else is read lower-cased, so
    // "1.5E+25" reads too. Throws BigValueFormatError when it is not a number.
    static BigValue GetBigDouble(const protocol::OptionalString& value);
};

}  // namespace deepvein
