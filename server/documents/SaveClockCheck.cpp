#include "server/documents/SaveClockCheck.h"

#include <algorithm>
#include <string>

namespace deepvein::backend {

std::optional<protocol::ProtocolError> CheckSaveClock(std::int64_t localTime,
                                                      const SaveClock& clock) {
    if (localTime == 0) {
        return std::nullopt;  // no clock at all: the game counts no time away from it
    }
    // The game's clock is the web API's time, offset included; an offset set back in time
    // moves it before the account's creation, so the lower bound follows it down.
    const std::int64_t latest = clock.ServerTime + clock.Offset + kSaveClockSlackSeconds;
    if (localTime > latest) {
        return protocol::ProtocolError{"/System/LocalTime",
                                       "more than a minute ahead of the server's clock (" +
                                           std::to_string(localTime) + " against " +
                                           std::to_string(clock.ServerTime + clock.Offset) + ")"};
    }
    const std::int64_t earliest = clock.AccountCreatedAt > 0
                                      ? clock.AccountCreatedAt +
                                            std::min<std::int64_t>(clock.Offset, 0) -
                                            kSaveClockSlackSeconds
                                      : 0;
    if (localTime < earliest) {
        return protocol::ProtocolError{"/System/LocalTime",
                                       clock.AccountCreatedAt > 0
                                           ? "earlier than the account's creation (" +
                                                 std::to_string(localTime) + " against " +
                                                 std::to_string(clock.AccountCreatedAt) + ")"
                                           : "negative"};
    }
    return std::nullopt;
}

}  // namespace deepvein::backend
