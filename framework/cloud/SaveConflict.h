#pragma once

#include "protocol/PlayerDocument.h"

namespace deepvein {

// The numbers a player compares to choose between two saves of one account.
struct ProgressSummary {
    protocol::BigDoubleStruct TotalMinedGold;
    std::int64_t PlayTime = 0;  // seconds
    protocol::Timestamp LastGameTime;

    static ProgressSummary Of(const protocol::PlayerDocument& document) {
        return {document.Statistic.TotalMinedGold, document.Statistic.PlayTime,
                document.System.LastGameTime};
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
