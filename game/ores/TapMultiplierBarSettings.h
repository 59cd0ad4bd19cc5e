#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

// One colour key of the tap multiplier's gradient: a position 0..1 and a "#RRGGBB" colour.
struct TapMultiplierColorKey {
    float Time = 0.0f;
    std::string Color;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Time", &TapMultiplierColorKey::Time},
                          JsonField{"Color", &TapMultiplierColorKey::Color}};
    }
};

// How the ore heats up with the tap multiplier (the "MultiplierBar" of assets/data/ore.json):
// the gradient, and the multiplier that reaches its end.
struct TapMultiplierBarSettings {
    std::int32_t GradientCount = 0;  // at least 1
    std::vector<TapMultiplierColorKey> Gradient;
    float TextSize = 0.0f;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"GradientCount", &TapMultiplierBarSettings::GradientCount},
                          JsonField{"Gradient", &TapMultiplierBarSettings::Gradient},
                          JsonField{"TextSize", &TapMultiplierBarSettings::TextSize}};
    }
};

}  // namespace deepvein
