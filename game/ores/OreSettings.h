#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"
#include "game/ores/TapMultiplierBarSettings.h"

namespace deepvein {

class CatalogueCheck;

// The ore's editor values (assets/data/ore.json): pools, the floating text's drift and colours,
// the collider's life, the extra-tap indicator and the shine.
struct OreSettings {
    std::int32_t TextCount = 0;      // floating texts in the pool, at least 1
    std::int32_t ColliderCount = 0;  // tap colliders in the pool, at least 1
    std::int32_t MinRange = 0;       // drift speed per axis, canvas pixels per second
    std::int32_t MaxRange = 0;       // exclusive
    std::string DefaultColor;
    std::string DoubledColor;
    float TextSize = 0.0f;
    float ColliderLifetime = 0.0f;  // seconds
    float ColliderRadius = 0.0f;
    float TapImgDelay = 0.0f;  // seconds the indicator stays after an extra tap
    float ShineSpeed = 0.0f;   // degrees per second
    TapMultiplierBarSettings MultiplierBar;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"TextCount", &OreSettings::TextCount},
                          JsonField{"ColliderCount", &OreSettings::ColliderCount},
                          JsonField{"MinRange", &OreSettings::MinRange},
                          JsonField{"MaxRange", &OreSettings::MaxRange},
                          JsonField{"DefaultColor", &OreSettings::DefaultColor},
                          JsonField{"DoubledColor", &OreSettings::DoubledColor},
                          JsonField{"TextSize", &OreSettings::TextSize},
                          JsonField{"ColliderLifetime", &OreSettings::ColliderLifetime},
                          JsonField{"ColliderRadius", &OreSettings::ColliderRadius},
                          JsonField{"TapImgDelay", &OreSettings::TapImgDelay},
                          JsonField{"ShineSpeed", &OreSettings::ShineSpeed},
                          JsonField{"MultiplierBar", &OreSettings::MultiplierBar}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const OreSettings& catalogue, const CatalogueCheck& check);

}  // namespace deepvein
