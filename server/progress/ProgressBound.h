#pragma once

// The most progress a player can make between two saves: from the seconds between them (the
// longer of the clocks' and the play time's, as a driven game's virtual time runs ahead of the
// clock) and the higher of the two documents' levels, the gold, gems, taps and statistics the
// game's balance can give at best, with every multiplier running all the time. A save beyond it is
// stored all the same and flagged for operators (never refused: a player's data is theirs).

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/PlayerDocument.h"
#include "server/progress/GameBalance.h"

namespace deepvein::backend {

class ProgressBound {
public:
    explicit ProgressBound(const GameBalance& balance) : _balance(balance) {}

    // The seconds the bound allows between the two: the clocks' difference, or the play time's
    // when longer.
    static std::int64_t SecondsBetween(const protocol::PlayerDocument& before,
                                       const protocol::PlayerDocument& after);

    // What in `after` exceeds the bound since `before`, over `seconds`, or nothing. Documents
    // still in the older form (gold or gems in the Game section) are not judged.
    std::optional<std::string> Exceeded(const protocol::PlayerDocument& before,
                                        const protocol::PlayerDocument& after,
                                        std::int64_t seconds) const;

    // The bound's parts, as base-ten logarithms (gold grows past what a double holds).
    double Log10IncomePerSecond(const protocol::PlayerDocument& before,
                                const protocol::PlayerDocument& after) const;
    double Log10GoldPerTap(const protocol::PlayerDocument& before,
                           const protocol::PlayerDocument& after) const;
    double Log10Gold(const protocol::PlayerDocument& before, const protocol::PlayerDocument& after,
                     std::int64_t seconds) const;

private:
    const GameBalance& _balance;
};

}  // namespace deepvein::backend
