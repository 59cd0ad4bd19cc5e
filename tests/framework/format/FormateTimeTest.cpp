/*
 * Checks the texts for a number of seconds: a clock form, a form with a label after each part, and
 * a single number with its unit. The unit type picks the largest part shown. A small language
 * table supplies the labels, so the results do not depend on the game's own translations. Each
 * table row is one time and type with the texts expected for it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "framework/format/FormateTime.h"

namespace deepvein {
namespace {

// 93784 seconds in all. With days as the largest part the clock reads "1:02:03" and the 4 seconds
// are left out.
constexpr std::int64_t kSample = 86400 + 2 * 3600 + 3 * 60 + 4;  // 1 day 2 h 3 min 4 s

struct TimeCase {
    std::int64_t time;
    EnumTime type;
    // The largest part has no upper limit: 3700 seconds shown in minutes are 61 * 60 + 40 and read
    // "61:40". Negative times show as zero in both this form and the labelled one.
    const char* clock;
    const char* labelled;
};

// Unit labels as a language table would give them.
struct FakeLanguage {
    // Two-letter keys label the parts of the long form, and three-letter keys the single number.
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> table{
        {"Dd", "d"},     {"Hh", "h"},  {"Mm", "m"},    {"Ss", "s"},
        {"Ddd", "days"}, {"Hhh", "h"}, {"Mmm", "min"}, {"Sss", "sec"}};
    // The result of find is used directly, so every key the formatter asks for has to be in the
    // table.
    std::string GetLocalized(std::string_view key) const { return table.find(key)->second; }
};

class FormateTimeTable : public testing::TestWithParam<TimeCase> {};

TEST_P(FormateTimeTable, ClockAndLabelledTexts) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(FormateTime::GetFormate(c.time, c.type), c.clock);
    EXPECT_EQ(FormateTime::GetFormateText(c.time, c.type).View(), c.clock);
    // The largest 64-bit time is among the rows, so the buffer size is tested with 19 digits in
    // the leading part.
    char buffer[FormateTime::kMaxLength];
    EXPECT_EQ(std::string_view(buffer, FormateTime::GetFormateChars(c.time, c.type, buffer)),
              c.clock);
    EXPECT_EQ(FormateTime::GetFormateLocalized(FakeLanguage{}, c.time, c.type), c.labelled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormateTimeTable,
    testing::Values(TimeCase{kSample, EnumTime::Days, "1:02:03", "1d 02h 03m"},
                    TimeCase{3723, EnumTime::Days, "0:01:02", "0d 01h 02m"},
                    TimeCase{3723, EnumTime::Hours, "01:02:03", "01h 02m 03s"},
                    TimeCase{86399, EnumTime::Hours, "23:59:59", "23h 59m 59s"},
                    TimeCase{86400, EnumTime::Hours, "24:00:00", "24h 00m 00s"},
                    TimeCase{25 * 3600, EnumTime::Hours, "25:00:00", "25h 00m 00s"},
                    TimeCase{125, EnumTime::Minutes, "02:05", "02m 05s"},
                    TimeCase{3700, EnumTime::Minutes, "61:40", "61m 40s"},
                    TimeCase{7, EnumTime::Seconds, "07", "07s"},
                    TimeCase{75, EnumTime::Seconds, "75", "75s"},
                    TimeCase{-5, EnumTime::Hours, "00:00:00", "00h 00m 00s"},
                    TimeCase{-5, EnumTime::Days, "0:00:00", "0d 00h 00m"},
                    TimeCase{std::numeric_limits<std::int64_t>::max(), EnumTime::Seconds,
                             "9223372036854775807", "9223372036854775807s"},
                    TimeCase{std::numeric_limits<std::int64_t>::max(), EnumTime::Hours,
                             "2562047788015215:30:07", "2562047788015215h 30m 07s"}));

struct TypeCase {
    std::int64_t time;
    EnumTime type;
    const char* text;
};

class FormateTimeTypeTable : public testing::TestWithParam<TypeCase> {};

// Only whole units are kept: 93784 seconds are "1 days", with the same label whatever the number.
// Unlike the clock form, a negative time keeps its sign and is cut toward zero, so -90 seconds are
// "-1 min".
TEST_P(FormateTimeTypeTable, OneNumberAndItsUnit) {
    EXPECT_EQ(
        FormateTime::GetFormateLocalizedType(FakeLanguage{}, GetParam().time, GetParam().type),
        GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormateTimeTypeTable,
                         testing::Values(TypeCase{1800, EnumTime::Minutes, "30 min"},
                                         TypeCase{7200, EnumTime::Hours, "2 h"},
                                         TypeCase{kSample, EnumTime::Days, "1 days"},
                                         TypeCase{45, EnumTime::Seconds, "45 sec"},
                                         TypeCase{-90, EnumTime::Minutes, "-1 min"}));

TEST(FormateTime, UnknownTypeGivesNoText) {
    // A cast can produce a value that names no unit. All three functions then return an empty text
    // rather than choosing a unit.
    const auto unknown = static_cast<EnumTime>(7);
    EXPECT_EQ(FormateTime::GetFormate(100, unknown), "");
    EXPECT_EQ(FormateTime::GetFormateLocalized(FakeLanguage{}, 100, unknown), "");
    EXPECT_EQ(FormateTime::GetFormateLocalizedType(FakeLanguage{}, 100, unknown), "");
}

}  // namespace
}  // namespace deepvein
