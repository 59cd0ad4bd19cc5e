#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/values/BigValueParser.h"

namespace deepvein::detail {
namespace {

// Same bits, not just equal: the quick reader must give the general reader's very value.
void ExpectSameValue(const BigValue& quick, const BigValue& general, const std::string& text) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(quick.Mantissa()),
              std::bit_cast<std::uint64_t>(general.Mantissa()))
        << text << ": " << quick.ToString() << " vs " << general.ToString();
    EXPECT_EQ(quick.Exponent(), general.Exponent()) << text;
}

// The quick reader's pair, which must already be normalised, as a value.
bool ReadPlain(std::string_view text, BigValue& value) {
    double mantissa = 0.0;
    std::int64_t exponent = 0;
    if (!ParsePlain(text, mantissa, exponent)) {
        return false;
    }
    const double magnitude = mantissa < 0 ? -mantissa : mantissa;
    EXPECT_TRUE((magnitude >= 1.0 && magnitude < 10.0) ||
                (std::bit_cast<std::uint64_t>(mantissa) == 0 && exponent == 0))
        << text << ": " << mantissa << "e" << exponent;
    value = BigValue(mantissa, exponent);
    return true;
}

class PlainText : public testing::TestWithParam<const char*> {};

TEST_P(PlainText, ReadsWhatTheGeneralReaderReads) {
    BigValue quick;
    ASSERT_TRUE(ReadPlain(GetParam(), quick)) << GetParam();
    ExpectSameValue(quick, ParseGeneral(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainText,
    testing::Values("7", "0", "-0", "0.000", "-0e12", "0.25", ".5", "5.", "-.5e-3", "1250",
                    "1.5e+25", "1.5e25", "2e-9", "15e24", "1e400", "-3.25e+100",
                    "1.2345678901234567e+20", "9.999999999999998e-300",
                    // 17 and more digits: past 2^53, where the quotient is checked in integers.
                    "9007199254740993", "9007199254740995", "9.007199254740993",
                    "1.0000000000000001", "1.00000000000000011", "3.4867844010000005",
                    "9999999999999999999", "1234567890123456789", "0.0000000001234567890123456789",
                    // Rounding up to 10, and the ends of a double reading's range.
                    "9.99999999999999999", "9.9999999999999999e5", "99999999999999999e-3", "1e-307",
                    "1e307", "9.99999999999999e307", "1.7976931348623157e308", "1e99999999",
                    "1e-99999999", "5e+00000001"));

class NotPlainText : public testing::TestWithParam<const char*> {};

TEST_P(NotPlainText, IsLeftToTheGeneralReader) {
    BigValue value;
    EXPECT_FALSE(ReadPlain(GetParam(), value)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, NotPlainText,
                         testing::Values("", " 1", "1 ", "+1", "--1", "-", ".", "e5", "1e", "1e+",
                                         "1e+-2", "1e5.5", "1E5", "1E+400", "Infinity", "NaN",
                                         "0x10", "1,5", "12abc", "1e5e3", "12345678901234567890",
                                         "1.0000000000000000000", "1e123456789"));

// Below the normal range a double reading of the digits before the "e" loses some of them;
// the general reader follows it there.
TEST(ParsePlain, LeavesDigitsBelowTheNormalRangeToTheGeneralReader) {
    const std::string lowest = "0." + std::string(306, '0') + "1";  // 1e-307
    BigValue value;
    ASSERT_TRUE(ReadPlain(lowest, value));
    ExpectSameValue(value, ParseGeneral(lowest), lowest);
    EXPECT_FALSE(ReadPlain("0.0" + lowest.substr(2), value));                  // 1e-308
    EXPECT_FALSE(ReadPlain("-0." + std::string(310, '0') + "25e400", value));  // 2.5e89
}

// Every text form the game writes, and digit strings of every length and point position
// around them, read alike by both readers.
TEST(ParsePlain, AgreesWithTheGeneralReaderOnManyTexts) {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;  // fixed, so a failure repeats
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = 1.0 + 9.0 * static_cast<double>(next()) * 0x1p-53;
        const auto exponent = static_cast<std::int64_t>(next() % 4000) - 2000;
        std::string text = BigValue(next() % 2 == 0 ? mantissa : -mantissa, exponent).ToString();
        for (char& c : text) {
            c = c == 'E' ? 'e' : c;
        }
        texts.push_back(text);
        std::string digits = next() % 4 == 0 ? "-" : "";
        const auto length = 1 + next() % 19;
        const auto point = next() % (length + 1);
        for (std::uint64_t d = 0; d < length; ++d) {
            if (d == point) {
                digits += '.';
            }
            // Runs of nines and zeros reach the rounding edges more often than random digits.
            const std::uint64_t pick = next() % 12;
            digits += static_cast<char>('0' + (pick < 10 ? pick : pick == 10 ? 9 : 0));
        }
        if (next() % 2 == 0) {
            digits += "e" + std::to_string(static_cast<std::int64_t>(next() % 700) - 350);
        }
        texts.push_back(digits);
    }
    int quickCount = 0;
    for (const std::string& text : texts) {
        BigValue quick;
        if (ReadPlain(text, quick)) {
            ++quickCount;
            ExpectSameValue(quick, ParseGeneral(text), text);
        }
    }
    // Nearly all of them are plain; the rest are past a double reading's range.
    EXPECT_GT(quickCount, static_cast<int>(texts.size()) * 9 / 10);
}

}  // namespace
}  // namespace deepvein::detail
