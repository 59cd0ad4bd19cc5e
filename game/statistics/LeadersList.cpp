/*
 * Merges the fetched rows with the player's local one and ranks them. Build first gathers and
 * sorts all candidates, then numbers them and moves the ones to show into the result, so places
 * are counted before any row is dropped.
 */
#include "game/statistics/LeadersList.h"

#include <fmt/format.h>

#include <algorithm>

namespace deepvein {

std::vector<LeadersList::Row> LeadersList::Build(const protocol::LeaderboardResult& result,
                                                 const Player& player, std::int32_t maxPos) {
    std::vector<Row> sorted;
    sorted.reserve(result.Rows.size() + 1);
    for (const protocol::LeaderboardRow& stored : result.Rows) {
        // A stored row without an AuthUID cannot be matched, so it stays as another player's.
        if (stored.AuthUID && *stored.AuthUID == player.AuthUID) {
            continue;
        }
        Row row;
        row.Name = stored.PlayerName.value_or("");
        row.Value = StatisticValue::Of(stored.Statistic, player.Value.Type);
        sorted.push_back(std::move(row));
    }
    Row own;
    own.Name = player.Name;
    own.Value = player.Value;
    own.IsCurrentPlayer = true;
    sorted.push_back(std::move(own));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Row& a, const Row& b) { return b.Value < a.Value; });

    std::vector<Row> shown;
    shown.reserve(sorted.size());
    std::int32_t pos = 1;
    for (Row& row : sorted) {
        row.Pos = pos++;
        if (row.Pos <= maxPos) {
            row.PosText = fmt::format("#{}", row.Pos);
        } else if (row.IsCurrentPlayer) {
            // With maxPos 100, a stored rank of 250 shows "#250"; a rank of 40 would contradict
            // the sorted place, so it shows "#", as does a missing one.
            const bool ranked = result.OwnRank && *result.OwnRank > maxPos;
            row.PosText = ranked ? fmt::format("#{}", *result.OwnRank) : "#";
        } else {
            continue;
        }
        shown.push_back(std::move(row));
    }
    return shown;
}

}  // namespace deepvein
