#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

// One timed boost of the catalogue (assets/data/boosts.json): what it multiplies by and for how
// long one activation runs.
struct BoostData {
    std::string Name;  // the boost's id, as the driver names it
    std::string Icon;  // sprite shown in the offer popup and on the running-boost indicator
    // A multiplier, or for MinersSpeed and AutoTaps a number of fixed ticks between payouts/taps.
    std::int32_t Bonus = 0;
    std::int32_t BoostTime = 0;  // seconds, above 0
    std::string Description;     // localization key of the boost's name

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Name", &BoostData::Name}, JsonField{"Icon", &BoostData::Icon},
                          JsonField{"Bonus", &BoostData::Bonus},
                          JsonField{"BoostTime", &BoostData::BoostTime},
                          JsonField{"Description", &BoostData::Description}};
    }
};

// One tap-speed tier: above `Count` taps of charge its `Multiplier` applies, and while it is
// current the charge drains by `Consumption` a second.
struct TapForTimeData {
    std::int32_t Count = 0;
    std::int32_t Consumption = 0;
    std::int32_t Multiplier = 0;

    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"Count", &TapForTimeData::Count},
                          JsonField{"Consumption", &TapForTimeData::Consumption},
                          JsonField{"Multiplier", &TapForTimeData::Multiplier}};
    }
};

}  // namespace deepvein
