#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "game/boosts/BoostData.h"

namespace deepvein {

class CatalogueCheck;

// The boost factory's editor values (assets/data/boosts.json): the six boosts, the offer pause,
// the two showers of falling gold, the timer bonus and the tap-speed tiers. The factory expects
// TapMax, TimerDefault, TimerDuration and every BoostTime above 0, each interval as a lower and an
// upper bound, and TapForTimes non-empty in ascending Count.
struct BoostCatalogue {
    std::int32_t CooldownDefault = 0;  // seconds between two offers
    BoostData TapForce;
    BoostData MinersForce;
    BoostData MinersSpeed;
    BoostData AutoTaps;
    BoostData TapForceLegendary;
    BoostData MinersForceLegendary;

    // The tap-counter shower.
    std::int32_t TapMax = 0;
    std::int32_t TapCount = 0;
    std::int32_t TapRewardDefault = 0;           // seconds of the miners' income per bonus
    std::vector<float> SpawnRateInterval;        // seconds between two drops, both included
    std::vector<std::int32_t> SpawnPosInterval;  // x of a drop from the left, upper excluded
    float SoundDelay = 0.0f;                     // seconds between the shower's sounds

    // The timed shower.
    std::int32_t TimeCount = 0;
    std::int32_t TimeReward = 0;
    std::vector<std::int32_t> SpawnTimeInterval;  // seconds, upper bound excluded

    // The timer bonus.
    std::int32_t TimerDefault = 0;  // charge seconds, before the seismograph divides it
    std::int32_t TimerBonusMultiplier = 0;
    std::int32_t TimerDuration = 0;

    std::vector<TapForTimeData> TapForTimes;
    std::int32_t OfflineBonusTime = 0;  // the shortest pause that opens the offline earnings

    static constexpr auto JsonFields() {
        using engine::JsonField;
        using C = BoostCatalogue;
        return std::tuple{JsonField{"CooldownDefault", &C::CooldownDefault},
                          JsonField{"TapForce", &C::TapForce},
                          JsonField{"MinersForce", &C::MinersForce},
                          JsonField{"MinersSpeed", &C::MinersSpeed},
                          JsonField{"AutoTaps", &C::AutoTaps},
                          JsonField{"TapForceLegendary", &C::TapForceLegendary},
                          JsonField{"MinersForceLegendary", &C::MinersForceLegendary},
                          JsonField{"TapMax", &C::TapMax},
                          JsonField{"TapCount", &C::TapCount},
                          JsonField{"TapRewardDefault", &C::TapRewardDefault},
                          JsonField{"SpawnRateInterval", &C::SpawnRateInterval},
                          JsonField{"SpawnPosInterval", &C::SpawnPosInterval},
                          JsonField{"SoundDelay", &C::SoundDelay},
                          JsonField{"TimeCount", &C::TimeCount},
                          JsonField{"TimeReward", &C::TimeReward},
                          JsonField{"SpawnTimeInterval", &C::SpawnTimeInterval},
                          JsonField{"TimerDefault", &C::TimerDefault},
                          JsonField{"TimerBonusMultiplier", &C::TimerBonusMultiplier},
                          JsonField{"TimerDuration", &C::TimerDuration},
                          JsonField{"TapForTimes", &C::TapForTimes},
                          JsonField{"OfflineBonusTime", &C::OfflineBonusTime}};
    }
};

// Refuses a file the game cannot run on: throws engine::AssetError naming the field.
void Check(const BoostCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein
