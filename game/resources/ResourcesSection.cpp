#include "game/resources/ResourcesSection.h"

#include "game/core/DocumentHandover.h"

namespace deepvein {

BigValue ResourcesSection::SavedGold(const protocol::PlayerDocument& loaded) {
    const BigValue older = DocumentHandover::GetBigDouble(loaded.Game.Gold);
    // An amount no game can hold counts as none, as the range check treats Resources.Gold.
    const bool playable =
        !older.IsZero() && !older.IsNegative() && !older.IsNaN() && !older.IsInfinity();
    return playable ? older : BigValue(loaded.Resources.Gold);
}

std::int32_t ResourcesSection::SavedGem(const protocol::PlayerDocument& loaded) {
    return loaded.Game.Gem != 0 ? loaded.Game.Gem : loaded.Resources.Gem;
}

}  // namespace deepvein
