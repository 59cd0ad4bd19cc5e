/*
 * Converts leaderboard answers to and from JSON, and cuts a stored document down to one row.
 * ReadRow serves both the decoding of an answer and the cutting of a document, as a row has the
 * shape of a partial document. Failures inside it are thrown, and the two public functions that
 * read JSON return them as errors.
 */
#include "protocol/LeaderboardResult.h"

#include "protocol/JsonReader.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein::protocol {

namespace {

using nlohmann::json;

json EncodeString(const OptionalString& value) {
    return value ? json(*value) : json(nullptr);
}

// Unknown fields are ignored so that a whole player document can be read as a row. Absent sections
// leave the row's defaults.
LeaderboardRow ReadRow(const json& value, const std::string& path) {
    LeaderboardRow row;
    JsonObjectReader reader(value, path, UnknownFields::Ignore);
    reader.Object("System", [&row](JsonObjectReader& system) {
        system.Read("AuthUID", row.AuthUID);
        system.Read("PlayerName", row.PlayerName);
    });
    reader.Object("Statistic",
                  [&row](JsonObjectReader& statistic) { ReadStatistic(statistic, row.Statistic); });
    return row;
}

}  // namespace

json EncodeLeaderboardRow(const LeaderboardRow& row) {
    return {
        {"System",
         {{"AuthUID", EncodeString(row.AuthUID)}, {"PlayerName", EncodeString(row.PlayerName)}}},
        {"Statistic", EncodeStatistic(row.Statistic)},
    };
}

// Goes through the struct and back: whatever LeaderboardRow has no member for is lost, and absent
// statistics come out as their defaults.
Result<json> LeaderboardRowFromDocument(const json& document) {
    auto row = CatchDecodeFailure<LeaderboardRow>(
        [&]() -> Result<LeaderboardRow> { return ReadRow(document, ""); });
    if (!row) {
        return row.Error();
    }
    return EncodeLeaderboardRow(row.Value());
}

json EncodeLeaderboardResult(const LeaderboardResult& result) {
    // Starting from an array makes an empty result encode as [] and not null.
    json rows = json::array();
    for (const LeaderboardRow& row : result.Rows) {
        rows.push_back(EncodeLeaderboardRow(row));
    }
    return {
        {"rows", std::move(rows)},
        {"count", result.Rows.size()},
        {"own", {{"rank", result.OwnRank ? json(*result.OwnRank) : json(nullptr)}}},
    };
}

Result<LeaderboardResult> DecodeLeaderboardResult(const json& value) {
    return CatchDecodeFailure<LeaderboardResult>([&]() -> Result<LeaderboardResult> {
        LeaderboardResult result;
        JsonObjectReader root(value, "", UnknownFields::Ignore);
        root.Array("rows", [&result](const json& row, const std::string& path) {
            result.Rows.push_back(ReadRow(row, path));
        });
        // Starts at the number of rows read, so an absent count passes. This needs "rows" to be
        // read first. With two rows, a count of 3 fails.
        std::int64_t count = static_cast<std::int64_t>(result.Rows.size());
        root.Read("count", count);
        if (count != static_cast<std::int64_t>(result.Rows.size())) {
            FailDecode("/count", "says " + std::to_string(count) + " rows, the answer has " +
                                     std::to_string(result.Rows.size()));
        }
        root.Object("own", [&result](JsonObjectReader& own) {
            const json* rank = own.Find("rank");
            // An absent "own", an absent rank and a null rank all leave OwnRank empty.
            if (rank != nullptr && !rank->is_null()) {
                const std::int64_t place = ReadInt64(*rank, "/own/rank");
                if (place < 1) {
                    FailDecode("/own/rank", "a rank starts at 1");
                }
                result.OwnRank = place;
            }
        });
        return result;
    });
}

}  // namespace deepvein::protocol
