#pragma once

// What the boards give a leaderboard answer, read under one lock: the rows already as JSON text
// (kept with each player, so an answer is put together without building a JSON tree), their
// number and the caller's rank.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::backend {

struct LeaderboardPage {
    // The rows' texts, best first, joined by commas: RowsJson, or when SharedRows is set the
    // first SharedBytes of it (rows the boards keep between answers, not copied per answer).
    std::string RowsJson;
    std::shared_ptr<const std::string> SharedRows;
    std::size_t SharedBytes = 0;
    std::size_t Count = 0;
    std::optional<std::size_t> OwnRank;  // 1 for the best; nothing when banned or unknown

    std::string_view Rows() const {
        return SharedRows ? std::string_view(*SharedRows).substr(0, SharedBytes)
                          : std::string_view(RowsJson);
    }
};

// The answer body, the same text as protocol::EncodeLeaderboardResult of those rows dumped:
//   {"count":n,"own":{"rank":r},"rows":[…]}
std::string LeaderboardAnswerJson(const LeaderboardPage& page);

}  // namespace deepvein::backend
