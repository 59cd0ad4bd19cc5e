/*
 * Checks the conversion between a Timestamp, held as seconds since 1970 plus nanoseconds, and its
 * UTC text, in both directions and at both ends of the range.
 */
#include <gtest/gtest.h>

#include "protocol/Timestamp.h"

namespace deepvein::protocol {
namespace {

TEST(Timestamp, FormatsAndParsesBack) {
    struct Case {
        Timestamp time;
        const char* text;
    };
    // The fraction takes three, six or nine digits as needed: 250'000'000 gives .250 and
    // 123'456'000 gives .123456. Nanoseconds count forward even before 1970, so {-1, 1} is just
    // after 23:59:59.
    const Case cases[] = {
        {{0, 0}, "1970-01-01T00:00:00Z"},
        {{1714566600, 0}, "2024-05-01T12:30:00Z"},
        {{1714566600, 250'000'000}, "2024-05-01T12:30:00.250Z"},
        {{951782400, 123'456'000}, "2000-02-29T00:00:00.123456Z"},
        {{-1, 1}, "1969-12-31T23:59:59.000000001Z"},
        {{kMinTimestampSeconds, 0}, "0001-01-01T00:00:00Z"},
        {{kMaxTimestampSeconds, 999'999'999}, "9999-12-31T23:59:59.999999999Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimestamp(c.time), c.text);
        EXPECT_EQ(ParseTimestamp(c.text), c.time) << c.text;
    }
}

TEST(Timestamp, ParsesShortFractionsAndLowerCase) {
    // The digit after the point counts tenths, so .5 is 500'000'000 nanoseconds.
    EXPECT_EQ(ParseTimestamp("2024-05-01t12:30:00.5z"), (Timestamp{1714566600, 500'000'000}));
}

TEST(Timestamp, RefusesMalformedText) {
    // Includes days the calendar lacks, such as 29 February 2023, an offset instead of Z, and a
    // fraction of ten digits.
    for (const char* text :
         {"", "2024-05-01", "2024-05-01T12:30:00", "2024-05-01T12:30:00+02:00",
          "2024-02-30T00:00:00Z", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
          "2024-05-01T24:00:00Z", "2024-05-01T12:60:00Z", "2024-05-01T12:30:60Z",
          "0000-01-01T00:00:00Z", "2024-05-01T12:30:00.Z", "2024-05-01T12:30:00.1234567890Z",
          "2024-05-01 12:30:00Z", "2024-05-01T12:30:00ZZ", "+024-05-01T12:30:00Z"}) {
        EXPECT_EQ(ParseTimestamp(text), std::nullopt) << text;
    }
}

TEST(Timestamp, FromTimePointKeepsNanosecondsPositive) {
    using namespace std::chrono;
    // Rounds down to second -1 and counts 999'999'999 forward from there.
    const auto before = system_clock::time_point{} - nanoseconds(1);
    EXPECT_EQ(Timestamp::FromTimePoint(before), (Timestamp{-1, 999'999'999}));
}

}  // namespace
}  // namespace deepvein::protocol
