#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/statistics/StatisticValue.h"
#include "protocol/LeaderboardResult.h"

namespace deepvein {

// The rows a leaderboard shows for one statistic: the best players the document store answered
// and the player's own row with the local value (newer than the stored one), best first.
struct LeadersList {
    struct Row {
        std::int32_t Pos = 0;  // place in the sorted list, from 1
        std::string PosText;   // "#3"; past MaxPos the player's own rank, or "#" alone
        std::string Name;
        StatisticValue Value;
        bool IsCurrentPlayer = false;
    };

    struct Player {
        std::string AuthUID;
        std::string Name;
        StatisticValue Value;
    };

    // The player's stored row (known by its AuthUID) is left out and the player's local row is
    // added last, before a stable sort: equal values keep the store's order, the player after
    // the others. Rows past `maxPos` are dropped, except the player's own, which shows the rank
    // the store counted for it when that lies past `maxPos` too.
    static std::vector<Row> Build(const protocol::LeaderboardResult& result, const Player& player,
                                  std::int32_t maxPos);
};

}  // namespace deepvein
