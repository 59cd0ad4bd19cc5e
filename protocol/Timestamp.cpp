/*
 * Converts moments between the system clock, second-and-nanosecond pairs and RFC 3339 text. Times
 * before 1970 are negative, so both the split into seconds and the split into days round down,
 * which keeps the remainders non-negative. Formatting expects its input to be in range and only
 * asserts it, while parsing checks each field and returns nothing on a mismatch.
 */
#include "protocol/Timestamp.h"

#include <cassert>
#include <cstdio>

namespace deepvein::protocol {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Division that rounds towards minus infinity, where C++ division drops the fraction: -1 / 86'400
// gives 0 with a remainder of -1, and as the signs differ the result becomes -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

Timestamp Timestamp::FromTimePoint(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto nanos = duration_cast<nanoseconds>(time.time_since_epoch()).count();
    const std::int64_t seconds = FloorDiv(nanos, 1'000'000'000);
    // One nanosecond before 1970 becomes Seconds -1 and Nanos 999'999'999.
    return {seconds, static_cast<std::int32_t>(nanos - seconds * 1'000'000'000)};
}

std::string FormatTimestamp(const Timestamp& timestamp) {
    using namespace std::chrono;
    assert(timestamp.Seconds >= kMinTimestampSeconds && timestamp.Seconds <= kMaxTimestampSeconds);
    assert(timestamp.Nanos >= 0 && timestamp.Nanos < 1'000'000'000);

    const std::int64_t days = FloorDiv(timestamp.Seconds, kSecondsPerDay);
    // Seconds -1 falls on day -1 at second 86'399, which prints as 1969-12-31T23:59:59.
    const std::int64_t secondOfDay = timestamp.Seconds - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};

    // The longest text in the asserted range has 29 characters, 19 up to the seconds and 10 for a
    // nine-digit fraction.
    char text[40];
    int length =
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(secondOfDay / 3600),
                      static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    if (timestamp.Nanos != 0) {
        if (timestamp.Nanos % 1'000'000 == 0) {
            length += std::snprintf(text + length, sizeof text - length, ".%03d",
                                    timestamp.Nanos / 1'000'000);
        } else if (timestamp.Nanos % 1'000 == 0) {
            length += std::snprintf(text + length, sizeof text - length, ".%06d",
                                    timestamp.Nanos / 1'000);
        } else {
            length += std::snprintf(text + length, sizeof text - length, ".%09d", timestamp.Nanos);
        }
    }
    return std::string(text, length) + "Z";
}

std::optional<Timestamp> ParseTimestamp(std::string_view text) {
    using namespace std::chrono;
    const auto yearDigits = Digits(text, 0, 4);
    const auto monthDigits = Digits(text, 5, 2);
    const auto dayDigits = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    // The digit checks come first: a found seconds field proves at least 19 characters, so the
    // separators can be indexed.
    if (!yearDigits || !monthDigits || !dayDigits || !hour || !minute || !second ||
        text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // No leap seconds: the store cannot hold them either.
    if (*yearDigits == 0 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{*yearDigits}, month{static_cast<unsigned>(*monthDigits)},
                              day{static_cast<unsigned>(*dayDigits)}};
    // Turns away months and days that are not on the calendar, such as 2023-02-29.
    if (!date.ok()) {
        return std::nullopt;
    }

    std::size_t pos = 19;
    std::int32_t nanos = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 9) {
            nanos = nanos * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales the fraction to nanoseconds: ".25" has read 25 from two digits, and seven more
        // tens make 250'000'000.
        for (; digits < 9; ++digits) {
            nanos *= 10;
        }
    }
    // Exactly one character may remain. A tenth fraction digit is left unread by the loop above
    // and fails here.
    if (pos + 1 != text.size() || (text[pos] != 'Z' && text[pos] != 'z')) {
        return std::nullopt;
    }

    const std::int64_t days = sys_days{date}.time_since_epoch().count();
    return Timestamp{days * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second, nanos};
}

}  // namespace deepvein::protocol
