#pragma once

#include "protocol/PlayerDocument.h"

namespace deepvein {

// What a player compares to choose between two saves of one account: what the document holds
// now (gold, gems, when it was saved) and the statistics, which only count once the game keeps
// them.
struct ProgressSummary {
    protocol::BigDoubleStruct Gold;
    std::int32_t Gems = 0;
    protocol::Timestamp LastGameTime;
    protocol::BigDoubleStruct TotalMinedGold;
    std::int64_t PlayTime = 0;  // seconds

    static ProgressSummary Of(const protocol::PlayerDocument& document) {
        return {document.Resources.Gold, document.Resources.Gem, document.System.LastGameTime,
                document.Statistic.TotalMinedGold, document.Statistic.PlayTime};
    }
    // The statistics say something: either of them was ever counted.
    bool HasStatistics() const {
        return TotalMinedGold.Mantissa != 0.0 || TotalMinedGold.Exponent != 0 || PlayTime != 0;
    }

    friend bool operator==(const ProgressSummary&, const ProgressSummary&) = default;
};

// The store refused this device's save because another device saved later: the game asks the
// player which progress to keep.
struct SaveConflict {
    ProgressSummary device;  // the save that was refused (or the newest one waiting)
    ProgressSummary cloud;   // the stored document

    friend bool operator==(const SaveConflict&, const SaveConflict&) = default;
};

}  // namespace deepvein
