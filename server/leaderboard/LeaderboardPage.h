#pragma once

// What the index gives a leaderboard answer, read under one lock: the rows already as JSON text
// (kept with each player, so an answer is put together without building a JSON tree), their
// number and the caller's rank.

#include <cstddef>
#include <optional>
#include <string>

namespace deepvein::backend {

struct LeaderboardPage {
    std::string RowsJson;  // the rows' texts, best first, joined by commas
    std::size_t Count = 0;
    std::optional<std::size_t> OwnRank;  // 1 for the best; nothing when banned or unknown
};

// The answer body, the same text as protocol::EncodeLeaderboardResult of those rows dumped:
//   {"count":n,"own":{"rank":r},"rows":[…]}
std::string LeaderboardAnswerJson(const LeaderboardPage& page);

}  // namespace deepvein::backend
