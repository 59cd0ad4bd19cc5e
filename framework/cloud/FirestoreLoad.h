#pragma once

// The finished read of the player's document, as LoadEvent hands it over: a failure, an answer
// without a readable result, a missing document (a new player), or the stored document, which the
// receiver converts.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "protocol/PlayerDocument.h"
#include "protocol/ProtocolError.h"

namespace deepvein {

struct FirestoreLoad {
    bool IsFaulted() const { return error.has_value(); }
    // An answer came, but not one that holds a result.
    bool HasResult() const { return !IsFaulted() && result.has_value(); }
    bool Exists() const { return HasResult() && !result->is_null(); }
    // Exists() only; fails with the path of a field that cannot be read.
    protocol::Result<protocol::PlayerDocument> ConvertTo() const;

    std::optional<std::string> error;      // why the read failed
    std::optional<nlohmann::json> result;  // null: no document yet
    std::int64_t saveSequence = 0;         // the stored save's number, 0 without one
};

}  // namespace deepvein
