#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein::protocol {

// A moment in UTC as the document store keeps it: seconds since 1970-01-01T00:00:00Z and the
// nanoseconds within that second. Travels as RFC 3339 text in UTC ("2024-05-01T12:30:00.25Z").
struct Timestamp {
    std::int64_t Seconds = 0;
    std::int32_t Nanos = 0;  // 0 .. 999'999'999

    static Timestamp FromTimePoint(std::chrono::system_clock::time_point time);

    friend auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

// Years 0001 through 9999, the range RFC 3339 text can hold.
inline constexpr std::int64_t kMinTimestampSeconds = -62'135'596'800;
inline constexpr std::int64_t kMaxTimestampSeconds = 253'402'300'799;

// Shortest exact text: no fraction when Nanos is 0, else 3, 6 or 9 digits.
// Expects a timestamp within the range above.
std::string FormatTimestamp(const Timestamp& timestamp);

// Accepts "YYYY-MM-DDTHH:MM:SS[.f{1,9}]Z" (a 't' and 'z' too); nothing when malformed or out
// of range.
std::optional<Timestamp> ParseTimestamp(std::string_view text);

}  // namespace deepvein::protocol
