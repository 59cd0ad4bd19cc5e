#pragma once

// The narrow leaderboard_keys table of a PostgreSQL store: its columns, and a player's packed
// keys (PackedKeys.h) in bytea's hex text, the form parameters and COPY carry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/PackedKeys.h"

namespace deepvein::backend {

// "uid", "sequence", "player_name", "keys".
std::vector<std::string> PostgresKeyColumnList();

// "\x" and two hex digits per byte.
std::string PostgresKeysText(const RankingKeys& keys);
// From that text; nothing unless it is exactly that form of the packed size.
std::optional<RankingKeys> PostgresKeysFromText(std::string_view text);

}  // namespace deepvein::backend
