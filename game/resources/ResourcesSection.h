#pragma once

// Where gold and gems sit in the saved document: the Resources section, or the older Game
// section a document may still carry (read at the first start-up, always written empty).

#include <cstdint>

#include "framework/values/BigValue.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

struct ResourcesSection {
    // The older Game.Gold text when it is a positive amount, else Resources.Gold. Throws
    // BigValueFormatError when the older text is not a number.
    static BigValue SavedGold(const protocol::PlayerDocument& loaded);
    // The older Game.Gem when set, else Resources.Gem.
    static std::int32_t SavedGem(const protocol::PlayerDocument& loaded);
};

}  // namespace deepvein
