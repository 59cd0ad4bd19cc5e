#pragma once

// The player document's JSON form: every field under its own name, big numbers as
// {"Mantissa","Exponent"}, the timestamp as RFC 3339 text, unset strings as null.

#include <nlohmann/json.hpp>
#include <vector>

#include "protocol/JsonReader.h"
#include "protocol/PlayerDocument.h"
#include "protocol/ProtocolError.h"

namespace deepvein::protocol {

// The whole document, every section and field present. Asserts that every value is one a game
// can hold (CheckPlayerDocumentRanges).
nlohmann::json EncodePlayerDocument(const PlayerDocument& document);
nlohmann::json EncodeBigDouble(const BigDoubleStruct& value);
nlohmann::json EncodeStatistic(const StatisticSync& statistic);

// Absent fields keep their zero values; a field of the wrong type fails with its path. Unknown
// fields are skipped unless asked to be refused (the server's validation refuses them).
Result<PlayerDocument> DecodePlayerDocument(const nlohmann::json& value,
                                            UnknownFields unknown = UnknownFields::Ignore);

// What could be saved of a stored document that does not decode whole: each section read on
// its own (unknown fields skipped), an unreadable one left at its default.
struct ReadableSections {
    PlayerDocument Document;
    std::vector<ProtocolError> Unreadable;  // one per section given up, or the root's
};
ReadableSections DecodeReadableSections(const nlohmann::json& value);

// The sections the leaderboard rows carry, read with the same rules.
void ReadStatistic(JsonObjectReader& reader, StatisticSync& statistic);

}  // namespace deepvein::protocol
