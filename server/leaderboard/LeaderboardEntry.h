#pragma once

// What the leaderboards keep of one player: the identifier, the shown name and the ranking key
// of each of the ten statistics, taken from the stored document whenever it changes.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "protocol/LeaderboardKey.h"
#include "protocol/LeaderboardResult.h"
#include "protocol/LeaderboardStatistic.h"

namespace deepvein::backend {

inline constexpr std::size_t kStatisticCount = protocol::kLeaderboardStatistics.size();

struct LeaderboardEntry {
    std::string Uid;
    std::optional<std::string> PlayerName;
    bool Banned = false;
    std::int64_t Sequence = 0;
    // Indexed by the statistic's value.
    std::array<protocol::LeaderboardKey, kStatisticCount> Keys{};

    friend bool operator==(const LeaderboardEntry&, const LeaderboardEntry&) = default;
};

inline std::size_t StatisticIndex(protocol::LeaderboardStatistic statistic) {
    return static_cast<std::size_t>(statistic);
}

// Reads name and statistics from a validated document; absent fields count as zero.
LeaderboardEntry EntryFromDocument(const std::string& uid, const nlohmann::json& document);

// The row a leaderboard answers with: identifier, name and the "Statistic" section only.
protocol::LeaderboardRow RowFromEntry(const LeaderboardEntry& entry);

// That row as the JSON text of the answer, with the answer's own serialisation settings.
std::string RowJson(const LeaderboardEntry& entry);

}  // namespace deepvein::backend
