#pragma once

// The leaderboard answer: the ranked rows, how many there are, and the caller's own rank.
//   {"rows":[{"System":{"AuthUID":"…","PlayerName":"…"},"Statistic":{…}}, …],
//    "count":2,"own":{"rank":17}}
// A row is shaped like a player document cut down to what a leaderboard shows, so other
// players' e-mails and the rest of their progress never leave the server.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "protocol/PlayerDocument.h"
#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

struct LeaderboardRow {
    OptionalString AuthUID;
    OptionalString PlayerName;
    StatisticSync Statistic;

    friend bool operator==(const LeaderboardRow&, const LeaderboardRow&) = default;
};

struct LeaderboardResult {
    std::vector<LeaderboardRow> Rows;  // best first
    // 1-based place of the caller among all listed players; none when the caller has no
    // stored document or is banned.
    std::optional<std::int64_t> OwnRank;

    friend bool operator==(const LeaderboardResult&, const LeaderboardResult&) = default;
};

nlohmann::json EncodeLeaderboardRow(const LeaderboardRow& row);

// The row of a stored document: only System.AuthUID, System.PlayerName and the Statistic
// section (every statistic present, unknown fields dropped). Fails only on a document that
// would not pass validation.
Result<nlohmann::json> LeaderboardRowFromDocument(const nlohmann::json& document);

// "count" is the number of rows.
nlohmann::json EncodeLeaderboardResult(const LeaderboardResult& result);
Result<LeaderboardResult> DecodeLeaderboardResult(const nlohmann::json& value);

}  // namespace deepvein::protocol
