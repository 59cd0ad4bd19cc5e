/*
 * Checks the loaded settings field by field: the lifetime and sizes must be above zero, gravity
 * and start speed may be zero, and StartY is unrestricted.
 */
#include "game/boosts/tapbonus/TapBonusSettings.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const TapBonusSettings& catalogue, const CatalogueCheck& check) {
    check.NotEmpty("Icon", catalogue.Icon);
    check.Positive("Lifetime", catalogue.Lifetime);
    check.Positive("Size", catalogue.Size);
    check.AtLeast("GravityScale", catalogue.GravityScale, 0);
    check.AtLeast("StartSpeed", catalogue.StartSpeed, 0);
    check.Positive("LabelSize", catalogue.LabelSize);
}

}  // namespace deepvein
