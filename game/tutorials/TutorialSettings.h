#pragma once

#include <cstdint>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

class CatalogueCheck;

// The lifetime taps each step of the tutorial waits for (assets/data/tutorial.json). They need
// not rise in step order.
struct TutorialSettings {
    std::int64_t MinersValue = 0;
    std::int64_t ToolsValue = 0;
    std::int64_t QuestValue = 0;
    std::int64_t ShopValue = 0;
    std::int64_t GemsValue = 0;
    std::int64_t BonusesValue = 0;
    std::int64_t StatisticValue = 0;

    // Pairs each JSON key with its member; a new threshold needs an entry here to be read.
    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"MinersValue", &TutorialSettings::MinersValue},
                          JsonField{"ToolsValue", &TutorialSettings::ToolsValue},
                          JsonField{"QuestValue", &TutorialSettings::QuestValue},
                          JsonField{"ShopValue", &TutorialSettings::ShopValue},
                          JsonField{"GemsValue", &TutorialSettings::GemsValue},
                          JsonField{"BonusesValue", &TutorialSettings::BonusesValue},
                          JsonField{"StatisticValue", &TutorialSettings::StatisticValue}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const TutorialSettings& catalogue, const CatalogueCheck& check);

}  // namespace deepvein
