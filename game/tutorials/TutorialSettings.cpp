/*
 * Checks that no tutorial threshold is negative, passing each one to the catalogue check under its
 * JSON field name.
 */
#include "game/tutorials/TutorialSettings.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const TutorialSettings& catalogue, const CatalogueCheck& check) {
    const std::pair<const char*, std::int64_t> steps[] = {
        {"MinersValue", catalogue.MinersValue},      {"ToolsValue", catalogue.ToolsValue},
        {"QuestValue", catalogue.QuestValue},        {"ShopValue", catalogue.ShopValue},
        {"GemsValue", catalogue.GemsValue},          {"BonusesValue", catalogue.BonusesValue},
        {"StatisticValue", catalogue.StatisticValue}};
    for (const auto& [name, taps] : steps) {
        // Zero is allowed: such a step completes on the first tap, not at load, since thresholds
        // are compared only in AddTap.
        check.AtLeast(name, static_cast<double>(taps), 0);
    }
}

}  // namespace deepvein
