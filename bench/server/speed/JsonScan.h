#pragma once

// A strict, complete JSON reader for the speed runs' client side: checks the whole text against
// the JSON grammar (UTF-8 included), unescapes every string, converts every number and looks at
// each value with its path; it only skips building a tree. nlohmann::json spends
// about 0.6 ms on a top-100 answer (40 KB), more than the server's own work, so a client timed
// with it would measure the client. Redis replies are read just as completely (RespClient).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace deepvein::backend::bench {

// What the runs check of a leaderboard answer, gathered by one complete scan.
struct ScannedAnswer {
    std::size_t Rows = 0;  // elements of "rows"
    std::optional<std::int64_t> Count;
    std::optional<std::int64_t> OwnRank;
    std::size_t Values = 0;  // values read, every one
};

// Nothing when the text is not JSON (trailing text included), nests deeper than 64, or is not
// shaped like an answer ("rows" an array of objects, "count" a whole number).
std::optional<ScannedAnswer> ScanLeaderboardAnswer(std::string_view text);

// The values of any JSON text, read the same way; nothing when it is not JSON.
std::optional<std::size_t> ScanJsonValues(std::string_view text);

}  // namespace deepvein::backend::bench
