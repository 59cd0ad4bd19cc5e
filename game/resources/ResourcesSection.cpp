/*
 * Picks the saved amounts, preferring a non-zero older one: gems of 5 in Game and 80 in Resources
 * load as 5, not 85.
 */
#include "game/resources/ResourcesSection.h"

#include "game/core/DocumentHandover.h"

namespace deepvein {

BigValue ResourcesSection::SavedGold(const protocol::PlayerDocument& loaded) {
    const BigValue older = DocumentHandover::GetBigDouble(loaded.Game.Gold);
    return older.IsZero() ? BigValue(loaded.Resources.Gold) : older;
}

std::int32_t ResourcesSection::SavedGem(const protocol::PlayerDocument& loaded) {
    return loaded.Game.Gem != 0 ? loaded.Game.Gem : loaded.Resources.Gem;
}

}  // namespace deepvein
