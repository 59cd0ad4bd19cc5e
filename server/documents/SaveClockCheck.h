#pragma once

// A saved clock (System.LocalTime) that no real save can hold: more than a minute ahead of the
// server's time, or from before the player's account existed. The game computes the time away
// from it, so such a value would pay out earnings for time that never passed.

#include <cstdint>
#include <optional>

#include "protocol/ProtocolError.h"

namespace deepvein::backend {

struct SaveClock {
    std::int64_t ServerTime = 0;        // Unix seconds, without the test offset
    std::int64_t Offset = 0;            // the web API's test offset (admin clock-offset)
    std::int64_t AccountCreatedAt = 0;  // 0: unknown, no lower bound but 0
};

inline constexpr std::int64_t kSaveClockSlackSeconds = 60;

// The refusal, with the field's path, or nothing for a clock that can be real or is 0 (none).
std::optional<protocol::ProtocolError> CheckSaveClock(std::int64_t localTime,
                                                      const SaveClock& clock);

}  // namespace deepvein::backend
