/*
 * Checks a number type that holds a double mantissa and a 64-bit power of ten. Tables of cases
 * drive construction, text output, parsing, arithmetic and powers, and single tests cover the ends
 * of the range, ordering and conversions. Where a table is too small, results are compared with a
 * slower reference: ReferenceText for the text form and long double pow for powers. Nearly every
 * test relies on operator==, IsZero or ToString, so one fault in normalising or comparing can fail
 * several suites at once.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/values/BigValue.h"

namespace deepvein {
namespace {

struct NormaliseCase {
    double mantissa;
    std::int64_t exponent;
    double expectedMantissa;
    std::int64_t expectedExponent;
};

class BigValueNormalise : public testing::TestWithParam<NormaliseCase> {};

// The mantissa may be a few units in the last place off, since scaling by a power of ten can
// round, but the exponent must match exactly. Zero is the exception to the name: its mantissa is
// 0.
TEST_P(BigValueNormalise, KeepsMantissaBetweenOneAndTen) {
    const NormaliseCase& c = GetParam();
    const BigValue value(c.mantissa, c.exponent);
    EXPECT_DOUBLE_EQ(value.Mantissa(), c.expectedMantissa);
    EXPECT_EQ(value.Exponent(), c.expectedExponent);
}

// 0.05 with exponent 2 is 5, so it becomes 5 and 0. Zero drops whatever exponent it came with,
// which leaves it a single form. The literal 5e-324 is the smallest double, really about
// 4.94e-324, hence that mantissa. The last row adds the double's own 308 to the given 10.
INSTANTIATE_TEST_SUITE_P(
    Table, BigValueNormalise,
    testing::Values(NormaliseCase{1000, 0, 1, 3}, NormaliseCase{0.05, 2, 5, 0},
                    NormaliseCase{0, 7, 0, 0}, NormaliseCase{-0.0, -3, 0, 0},
                    NormaliseCase{-250, 1, -2.5, 3}, NormaliseCase{9.5e22, 0, 9.5, 22},
                    NormaliseCase{1e-300, 0, 1, -300},
                    NormaliseCase{5e-324, 0, 4.9406564584124654, -324},
                    NormaliseCase{1.7976931348623157e308, 10, 1.7976931348623157, 318}));

TEST(BigValue, StoredFormRoundTripsAndEmptyStructIsZero) {
    const BigValue value(1.5, 25);
    const BigDoubleStruct stored = value.ToStruct();
    EXPECT_EQ(stored.Mantissa, 1.5);
    EXPECT_EQ(stored.Exponent, 25);
    EXPECT_EQ(BigValue(stored), value);
    EXPECT_TRUE(BigValue(BigDoubleStruct{}).IsZero());
    EXPECT_EQ(BigValue(BigDoubleStruct{}), BigValue(0));
}

// The value member is built implicitly from plain numbers, so a row can say 7 or 0.25 as well as
// BigValue(1.5, 25).
struct TextCase {
    BigValue value;
    const char* text;
};

class BigValueText : public testing::TestWithParam<TextCase> {};

// ToString, ToText and ToChars must all give the same characters for a value.
TEST_P(BigValueText, WritesTheTextForm) {
    const BigValue& value = GetParam().value;
    EXPECT_EQ(value.ToString(), GetParam().text);
    EXPECT_EQ(value.ToText().View(), GetParam().text);
    // The buffer path in a buffer of exactly the promised size.
    char buffer[BigValue::kMaxTextLength];
    // ToChars returns the number of characters written, and the view takes its length from that,
    // so no terminating zero is needed.
    EXPECT_EQ(std::string_view(buffer, value.ToChars(buffer)), GetParam().text);
}

// The rows sit on both sides of each layout change: 0.0001 is still positional while 1e-5 turns
// into 1E-05, and fifteen whole digits are written out while 1e15 turns into 1E+15. Exponents
// close to zero are padded to two digits (1E-06), those further out are not (2E-9).
INSTANTIATE_TEST_SUITE_P(
    Table, BigValueText,
    testing::Values(TextCase{0, "0"}, TextCase{7, "7"}, TextCase{5, "5"}, TextCase{1250, "1250"},
                    TextCase{0.25, "0.25"}, TextCase{0.0001, "0.0001"}, TextCase{-42.5, "-42.5"},
                    TextCase{123456789012345LL, "123456789012345"}, TextCase{1e15, "1E+15"},
                    TextCase{BigValue(1.25, 17), "1.25E+17"}, TextCase{1e-5, "1E-05"},
                    TextCase{1e-6, "1E-06"}, TextCase{BigValue(1, 20), "1E+20"},
                    TextCase{BigValue(1.5, 25), "1.5E+25"}, TextCase{BigValue(2, -9), "2E-9"},
                    TextCase{BigValue(-3.25, 100), "-3.25E+100"},
                    TextCase{BigValue(-9.999999999999998, -300), "-9.999999999999998E-300"},
                    TextCase{BigValue(1.2345678901234567, 20), "1.2345678901234567E+20"},
                    TextCase{BigValue(-1, std::numeric_limits<std::int64_t>::min()),
                             "-1E-9223372036854775808"},
                    TextCase{BigValue(1, 2040), "1E+2040"}, TextCase{BigValue::NaN(), "NaN"},
                    TextCase{BigValue::PositiveInfinity(), "Infinity"},
                    TextCase{BigValue::NegativeInfinity(), "-Infinity"}));

// The text form built the slow way: the library's shortest digits of the mantissa, placed by
// the rules of the general numeric format inside the double window, "E" and the exponent
// outside it.
std::string ReferenceText(const BigValue& value) {
    // At most 17 digits, a point and "e+00" are written, 22 characters, so the conversion cannot
    // run out of room.
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific,
                                    std::fabs(value.Mantissa()), std::chars_format::scientific)
                          .ptr;
    // Keeps only the digits before the 'e': "1.25e+00" becomes "125".
    std::string digits;
    for (const char* at = scientific; at != end && *at != 'e'; ++at) {
        if (*at != '.') {
            digits += *at;
        }
    }
    const std::int64_t exponent = value.Exponent();
    // Negated as unsigned, because the lowest int64 has no positive counterpart: its magnitude
    // 9223372036854775808 fits only in the unsigned type.
    const auto magnitude = exponent < 0 ? ~static_cast<std::uint64_t>(exponent) + 1
                                        : static_cast<std::uint64_t>(exponent);
    std::string text = value.IsNegative() ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            // Digits "25" with exponent -3 give "0." + "00" + "25", which is 0.0025.
            return text + "0." + std::string(magnitude - 1, '0') + digits;
        }
        // The number of digits before the point. Digits "125" with exponent 3 need four, so a zero
        // is appended and the text is "1250"; digits "425" with exponent 1 need two and give
        // "42.5".
        const std::size_t whole = magnitude + 1;
        if (digits.size() <= whole) {
            return text + digits + std::string(whole - digits.size(), '0');
        }
        return text + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    text += digits.substr(0, 1);
    // A single digit gets no point, so the text is "1E+20" and not "1.E+20".
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    // Exponents -4 to 14 have already returned, so the padding zero is only ever added for -5 and
    // -6.
    const bool doubleWindow = exponent >= -6 && exponent <= 20;
    return text + (doubleWindow && magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// The quick digit search and writers against the reference: mantissas with every length
// of shortest digits, the ends of [1, 10) and the powers of two inside it (where the gap
// below halves), across every exponent where the layout changes and the far ends.
TEST(BigValue, TextMatchesTheSlowReference) {
    std::vector<double> mantissas = {
        1.0, 9.999999999999998, std::nextafter(10.0, 0.0), 2.0, 4.0, 8.0, 1.5, 9.5};
    // Adds the two doubles just above each edge and the one just below it. The one below 1.0 is
    // left out because it is outside [1, 10).
    for (double edge : {1.0, 2.0, 4.0, 8.0}) {
        mantissas.push_back(std::nextafter(edge, 20.0));
        mantissas.push_back(std::nextafter(std::nextafter(edge, 20.0), 20.0));
        if (edge > 1.0) {
            mantissas.push_back(std::nextafter(edge, 0.0));
        }
    }
    std::uint64_t state = 0x243F6A8885A308D3ull;  // fixed, so a failure repeats
    // A linear congruential generator modulo 2^64. The shift drops the low bits, which repeat with
    // short periods in such a generator, and leaves 53 bits, which a double holds exactly.
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    for (int i = 0; i < 3000; ++i) {
        // The product with 0x1p-53 lies in [0, 1), which places the mantissa in [1, 10).
        mantissas.push_back(1.0 + 9.0 * static_cast<double>(next()) * 0x1p-53);
        // 1 to 17 significant digits.
        const int places = static_cast<int>(next() % 17);
        // Rounds to the chosen number of decimals: with places 2, 3.14159 becomes 314 / 100 =
        // 3.14.
        const double scale = std::pow(10.0, places);
        const double shortened =
            std::round((1.0 + 9.0 * static_cast<double>(next()) * 0x1p-53) * scale) / scale;
        // Rounding can reach 10, as 9.97 does with one decimal, and 10 is no valid mantissa, so
        // 1.0 takes its place.
        mantissas.push_back(shortened < 10.0 ? shortened : 1.0);
    }
    // The top exponent is one below the int64 maximum, since a number with the maximum itself
    // reads as infinity in the parse tests below.
    std::vector<std::int64_t> exponents = {std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max() - 1,
                                           -9999,
                                           -10000,
                                           9999,
                                           10000,
                                           -1000000007,
                                           123456789012};
    // This run crosses every layout change: positional text between -4 and 14, and padded
    // exponents down to -6.
    for (std::int64_t exponent = -25; exponent <= 40; ++exponent) {
        exponents.push_back(exponent);
    }
    for (double mantissa : mantissas) {
        // A mantissa outside the range would be renormalised, and the exponent under test would no
        // longer be the one in the list.
        ASSERT_TRUE(mantissa >= 1.0 && mantissa < 10.0) << mantissa;
        for (std::int64_t exponent : exponents) {
            for (double sign : {1.0, -1.0}) {
                const BigValue value(sign * mantissa, exponent);
                char buffer[BigValue::kMaxTextLength];
                const std::string_view text(buffer, value.ToChars(buffer));
                // ASSERT stops at the first mismatch; with close to 900,000 combinations a
                // systematic error would otherwise flood the log.
                ASSERT_EQ(text, ReferenceText(value)) << mantissa << "e" << exponent;
            }
        }
    }
}

struct ParseCase {
    const char* text;
    BigValue expected;
};

class BigValueParse : public testing::TestWithParam<ParseCase> {};

// The comparison is operator==, so NaN cannot be a row here: it is unequal even to itself and is
// tested with IsNaN instead.
TEST_P(BigValueParse, ReadsTheTextForm) {
    EXPECT_EQ(BigValue::Parse(GetParam().text), GetParam().expected);
}

// The case of the exponent letter matters: "1e400" keeps its exponent, while "1E+400" is limited
// to what a double holds and becomes infinity, and "1E-400" becomes 0. "15e24" shows that a
// mantissa of 10 or more is normalised after reading.
INSTANTIATE_TEST_SUITE_P(
    Table, BigValueParse,
    testing::Values(ParseCase{"7", 7}, ParseCase{"0", 0}, ParseCase{"-0", 0},
                    ParseCase{"0.25", 0.25}, ParseCase{"1.5e+25", BigValue(1.5, 25)},
                    ParseCase{"1.5e25", BigValue(1.5, 25)}, ParseCase{"2e-9", BigValue(2, -9)},
                    ParseCase{"15e24", BigValue(1.5, 25)}, ParseCase{"1E+15", 1e15},
                    ParseCase{"1E-05", 1e-5}, ParseCase{" 12 ", 12}, ParseCase{"+3", 3},
                    ParseCase{"1e400", BigValue(1, 400)},
                    ParseCase{"1E+400", BigValue::PositiveInfinity()}, ParseCase{"1E-400", 0},
                    ParseCase{"Infinity", BigValue::PositiveInfinity()},
                    ParseCase{"-Infinity", BigValue::NegativeInfinity()}));

TEST(BigValue, UpperCaseExponentIsReadOnlyAsADouble) {
    // Callers lower-case first: the upper-case big form does not fit a double.
    EXPECT_EQ(BigValue::Parse("1.5E+25"), BigValue(1.5, 25));  // still in double range
    // The same number in two spellings gives two results, so text from ToString must be
    // lower-cased before it is parsed again.
    EXPECT_EQ(BigValue::Parse("1.5E+400"), BigValue::PositiveInfinity());
    EXPECT_EQ(BigValue::Parse("1.5e+400"), BigValue(1.5, 400));
}

// The whole word is needed: "inf" is among the rejected texts below.
TEST(BigValue, SpecialTextsParseInAnyCaseSinceCallersLowerCaseFirst) {
    EXPECT_TRUE(BigValue::Parse("NaN").IsNaN());
    EXPECT_TRUE(BigValue::Parse("nan").IsNaN());
    EXPECT_EQ(BigValue::Parse("infinity"), BigValue::PositiveInfinity());
    EXPECT_EQ(BigValue::Parse("-infinity"), BigValue::NegativeInfinity());
}

TEST(BigValue, TextOfWholeNumbersIsTheirDigits) {
    // Found by fuzzing: going through a double printed these with a tail of nines.
    for (std::int64_t whole : {86848LL, 491216856LL, 121258789012345LL, 999999999999999LL}) {
        // 86848 is held as 8.6848 with exponent 4, and 8.6848 has no exact binary form, so the
        // digits come out right only if the stored mantissa is the double nearest to it. The two
        // longest numbers have 15 digits, the most that are printed without an exponent.
        EXPECT_EQ(BigValue(whole).ToString(), std::to_string(whole));
    }
}

TEST(BigValue, TextReadsBackToTheSameValue) {
    for (const BigValue& value :
         {BigValue(9.999999999, 20), BigValue(8.6847999999999992, 4), BigValue(1.1, -6),
          BigValue(-7.25, 19), BigValue(3.3333333333333335, 21)}) {
        std::string text = value.ToString();
        for (char& c : text) {
            // The cast to unsigned char is required: tolower is undefined for negative values
            // other than EOF, and char may be signed.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(BigValue::Parse(text), value) << text;
    }
}

// In the first text the mantissa 3130 would add 3 to an exponent already one below the int64
// maximum. The result must saturate and not wrap round to a tiny number.
TEST(BigValue, ExponentsOutOfRangeInsideTheMantissaPartSaturate) {
    EXPECT_TRUE(BigValue::Parse("3130E9223372036854775806").IsInfinity());
    EXPECT_TRUE(BigValue::Parse("5E-99999999999999999999").IsZero());
    EXPECT_TRUE(BigValue::Parse("1e9223372036854775807").IsInfinity());
}

class BigValueParseError : public testing::TestWithParam<const char*> {};

// Any other exception type, such as std::out_of_range from a library call, fails the test too.
TEST_P(BigValueParseError, ThrowsOurFormatError) {
    EXPECT_THROW(BigValue::Parse(GetParam()), BigValueFormatError);
}

// Covers missing parts ("1e", "e5"), doubled signs, and forms that strtod would accept but Parse
// must not, such as "0x10" and "inf". An exponent too long for 64 bits is an error after a
// lower-case 'e', although after 'E' it saturates.
INSTANTIATE_TEST_SUITE_P(Table, BigValueParseError,
                         testing::Values("", " ", "abc", "1e", "e5", "1.5e+", "1e5.5", "--1", "+-1",
                                         "1,5", "0x10", "1e+-2", "12abc", "1e99999999999999999999",
                                         "inf"));

struct ArithmeticCase {
    BigValue a;
    BigValue b;
    BigValue sum;
    BigValue difference;
    BigValue product;
    BigValue quotient;
};

class BigValueArithmetic : public testing::TestWithParam<ArithmeticCase> {};

// The results are compared exactly, without a tolerance.
TEST_P(BigValueArithmetic, ComputesAndNormalises) {
    const ArithmeticCase& c = GetParam();
    EXPECT_EQ(c.a + c.b, c.sum);
    EXPECT_EQ(c.a - c.b, c.difference);
    EXPECT_EQ(c.a * c.b, c.product);
    EXPECT_EQ(c.a / c.b, c.quotient);
}

// In the row with 1e40 and 1 the operands are 40 powers of ten apart, far more than the 17 digits
// of a double, so both sum and difference are 1e40. Dividing 3e100 by 2e100 cancels the exponents
// and leaves 1.5. With zero on the left, the difference must still flip the sign of the right
// operand.
INSTANTIATE_TEST_SUITE_P(
    Table, BigValueArithmetic,
    testing::Values(ArithmeticCase{5, 5, 10, 0, 25, 1},
                    ArithmeticCase{1000, 250, 1250, 750, 250000, 4},
                    ArithmeticCase{-2, 8, 6, -10, -16, -0.25},
                    ArithmeticCase{BigValue(3, 100), BigValue(2, 100), BigValue(5, 100),
                                   BigValue(1, 100), BigValue(6, 200), 1.5},
                    ArithmeticCase{BigValue(1, 40), 1, BigValue(1, 40), BigValue(1, 40),
                                   BigValue(1, 40), BigValue(1, 40)},
                    ArithmeticCase{0, BigValue(4, -3), BigValue(4, -3), BigValue(-4, -3), 0, 0}));

TEST(BigValue, AddingAcrossAGapBeyondPrecisionReturnsTheLargerUnchanged) {
    const BigValue large(1.2345, 1000000);
    const BigValue tiny(9.9, -1000000);
    EXPECT_EQ(large + tiny, large);
    // Tried in both orders, so that the larger operand is found on either side.
    EXPECT_EQ(tiny + large, large);
    EXPECT_EQ(large - tiny, large);
    // Exponents at the two ends of the range: the gap itself does not fit in 64 bits.
    const BigValue top(1, std::numeric_limits<std::int64_t>::max() - 1);
    const BigValue bottom(1, std::numeric_limits<std::int64_t>::min() + 1);
    // The gap is 18446744073709551613, which wraps to -3 in a signed 64-bit subtraction and would
    // make the two exponents look close together.
    EXPECT_EQ(top + bottom, top);
    EXPECT_EQ(bottom + top, top);
}

// 1.5 - 1.25 leaves 0.25 at exponent 50, which has to move to 2.5 at 49. These fractions are exact
// in binary, so exact equality is fair.
TEST(BigValue, CancellationRenormalises) {
    const BigValue a(1.5, 50);
    const BigValue b(1.25, 50);
    EXPECT_EQ(a - b, BigValue(2.5, 49));
    EXPECT_TRUE((a - a).IsZero());
    // A full cancellation must also drop the old exponent 50, since zero is stored with exponent
    // 0.
    EXPECT_EQ((a - a).Exponent(), 0);
}

TEST(BigValue, OverflowingTheExponentGivesInfinityAndUnderflowGivesZero) {
    const BigValue huge(5, std::numeric_limits<std::int64_t>::max() - 1);
    EXPECT_TRUE((huge * huge).IsInfinity());
    // Here the mantissas cause the overflow: 5 + 5 = 10 carries one into an exponent that is
    // already the highest finite one.
    EXPECT_TRUE((huge + huge).IsInfinity());
    const BigValue tinyValue(5, std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_TRUE((tinyValue * tinyValue).IsZero());
    // Division subtracts the exponents, so a very low one minus a very high one passes the lower
    // end of int64.
    EXPECT_TRUE((tinyValue / huge).IsZero());
}

// Follows the floating-point rules: the numerator's sign picks the infinity, and zero over zero is
// NaN.
TEST(BigValue, DivisionByZero) {
    EXPECT_EQ(BigValue(3) / BigValue(0), BigValue::PositiveInfinity());
    EXPECT_EQ(BigValue(-3) / BigValue(0), BigValue::NegativeInfinity());
    EXPECT_TRUE((BigValue(0) / BigValue(0)).IsNaN());
}

struct PowerCase {
    BigValue base;
    std::int64_t power;
    double mantissa;
    std::int64_t exponent;
};

class BigValuePower : public testing::TestWithParam<PowerCase> {};

TEST_P(BigValuePower, RaisesToAWholePower) {
    const PowerCase& c = GetParam();
    const BigValue result = c.base.Pow(c.power);
    // The tolerance scales with the expected mantissa, so it is 0 for the row 0^5 and that result
    // must be exactly 0.
    EXPECT_NEAR(result.Mantissa(), c.mantissa, std::fabs(c.mantissa) * 1e-12);
    EXPECT_EQ(result.Exponent(), c.exponent);
}

// Zero to the power 0 counts as 1. A negative base keeps its sign for odd powers only: (-2)^3 is
// -8 and (-2)^4 is 16, stored as 1.6 and 1. The last row needs a power and an exponent wider than
// 32 bits.
INSTANTIATE_TEST_SUITE_P(Table, BigValuePower,
                         testing::Values(PowerCase{2, 10, 1.024, 3}, PowerCase{10, 0, 1, 0},
                                         PowerCase{0, 0, 1, 0}, PowerCase{0, 5, 0, 0},
                                         PowerCase{-2, 3, -8, 0}, PowerCase{-2, 4, 1.6, 1},
                                         PowerCase{2, -2, 2.5, -1},
                                         PowerCase{1.07, 1000, 2.4197900422101, 29},
                                         PowerCase{BigValue(1, 100), 3, 1, 300},
                                         PowerCase{10, 4000000000LL, 1, 4000000000LL}));

// A mantissa off by one unit in the last place would print a long tail of digits here. 2^49 has 15
// digits, the longest whole number printed without an exponent.
TEST(BigValue, WholePowersPrintAsTheirDigits) {
    EXPECT_EQ(BigValue(3).Pow(20).ToString(), "3486784401");
    EXPECT_EQ(BigValue(7).Pow(15).ToString(), "4747561509943");
    EXPECT_EQ(BigValue(-2).Pow(49).ToString(), "-562949953421312");
    EXPECT_EQ(BigValue(5).Pow(-3).ToString(), "0.008");
}

// Against powl in long double, normalised in long double, the exponent exact: within two
// units in the last place where one libm pow holds the power (the power times the
// mantissa's binary digits up to 1000), close beyond it. Powers either side of that edge,
// results next to a power of ten, and negative powers.
TEST(BigValue, WholePowersAgreeWithALongDoubleReference) {
    std::vector<std::pair<double, std::int64_t>> cases;
    for (double base : {1.0, 1.07, 1.5, 2.0, 3.0, 7.0, 9.5, 9.999999999999998}) {
        // The groups straddle 1000 divided by 4, 3, 2 and 1, the limits for bases with that many
        // binary digits before the point: 250 for 9.5, 333 for 7, 500 for 3 and 1000 for 1.5.
        for (std::int64_t power : {1, 2, 3, 17, 20, 99, 100, 249, 250, 251, 332, 333, 334, 499, 500,
                                   501, 999, 1000, 1001}) {
            cases.emplace_back(base, power);
            cases.emplace_back(base, -power);
        }
    }
    // 10^(j/p) rounded: its p-th power sits just above or below 10^j.
    for (std::int64_t power : {2, 3, 7, 10, 31}) {
        // Keeping j between 1 and power - 1 keeps the root strictly between 1 and 10.
        for (int j = 1; j < power; ++j) {
            const double root = std::pow(10.0, static_cast<double>(j) / static_cast<double>(power));
            cases.emplace_back(root, power);
            cases.emplace_back(std::nextafter(root, 0.0), power);
            cases.emplace_back(std::nextafter(root, 20.0), power);
        }
    }
    for (const auto& [base, power] : cases) {
        const BigValue result = BigValue(base).Pow(power);
        // Needs a long double with a wider range than double, as the largest case is close to
        // 10^1001.
        long double reference =
            std::pow(static_cast<long double>(base), static_cast<long double>(power));
        std::int64_t exponent = 0;
        while (reference >= 10.0L) {
            reference /= 10.0L;
            ++exponent;
        }
        while (reference < 1.0L) {
            reference *= 10.0L;
            --exponent;
        }
        SCOPED_TRACE(testing::Message() << base << "^" << power << " = " << result.ToString());
        // Right by the power of ten unless the reference sits within rounding of 1 or 10.
        if (result.Exponent() == exponent + 1) {
            // The two exponents may differ by one only when rounding fell on different sides of a
            // power of ten. The reference is then rescaled to the result's exponent, so that
            // 9.99999999999999 is compared with 1.0 as 0.999999999999999.
            EXPECT_GT(reference, 9.9999999999999L);
            reference /= 10.0L;
        } else if (result.Exponent() == exponent - 1) {
            EXPECT_LT(reference, 1.0000000000001L);
            reference *= 10.0L;
        } else {
            EXPECT_EQ(result.Exponent(), exponent);
        }
        // One libm pow and one division inside the range; square-and-multiply beyond it
        // rounds at every step.
        const auto binaryDigits = static_cast<std::int64_t>(std::floor(std::log2(base))) + 1;
        // The base is below 2^binaryDigits, so a product of at most 1000 keeps the power between
        // 2^-1000 and 2^1000, inside a double's range. 7^333 gives 999 and qualifies, 7^334 gives
        // 1002 and does not.
        const bool onePow = (power < 0 ? -power : power) * binaryDigits <= 1000;
        // The gap to the next double above the mantissa: 2^-52 at 1 but 2^-49 from 8 upwards.
        const long double ulp = std::nextafter(result.Mantissa(), 20.0) - result.Mantissa();
        EXPECT_LE(std::fabs(static_cast<long double>(result.Mantissa()) - reference),
                  onePow ? 2 * ulp : 1e-11L * reference);
    }
}

TEST(BigValue, PowerBeyondTheExponentRangeIsInfinity) {
    EXPECT_TRUE(BigValue(10).Pow(std::numeric_limits<std::int64_t>::max()).IsInfinity());
    // The lowest int64 cannot be negated in 64 bits, so this power cannot be handled simply as the
    // inverse of the positive one.
    EXPECT_TRUE(BigValue(10).Pow(std::numeric_limits<std::int64_t>::min()).IsZero());
}

// For negative values a larger exponent means a smaller number, which puts -5e300 below -900.
// 9.99e25 comes before 1e26 because the exponent decides before the mantissa.
TEST(BigValue, OrdersBySignThenExponentThenMantissa) {
    // Ascending; every earlier one is below every later one.
    const BigValue ordered[] = {BigValue::NegativeInfinity(),
                                BigValue(-5, 300),
                                BigValue(-9, 2),
                                -1,
                                BigValue(-1, -300),
                                0,
                                BigValue(1, -300),
                                BigValue(2.5, -1),
                                1,
                                999,
                                1000,
                                BigValue(1.5, 25),
                                BigValue(9.99, 25),
                                BigValue(1, 26),
                                BigValue::PositiveInfinity()};
    // Runs over all ordered pairs, including each value with itself, so every operator is tested
    // for below, equal and above.
    for (std::size_t i = 0; i < std::size(ordered); ++i) {
        for (std::size_t j = 0; j < std::size(ordered); ++j) {
            SCOPED_TRACE(testing::Message()
                         << ordered[i].ToString() << " vs " << ordered[j].ToString());
            EXPECT_EQ(ordered[i] < ordered[j], i < j);
            EXPECT_EQ(ordered[i] > ordered[j], i > j);
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j);
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j);
            EXPECT_EQ(ordered[i] == ordered[j], i == j);
            EXPECT_EQ(ordered[i].Equals(ordered[j]), i == j);
        }
    }
}

// Both < and >= are false for NaN, so neither operator can be written as the negation of the
// other.
TEST(BigValue, NaNComparesWithNothing) {
    const BigValue nan = BigValue::NaN();
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < BigValue(1));
    EXPECT_FALSE(nan >= BigValue(1));
    EXPECT_FALSE(BigValue(1) <= nan);
    EXPECT_TRUE((nan + BigValue(1)).IsNaN());
    EXPECT_TRUE((BigValue::PositiveInfinity() + BigValue::NegativeInfinity()).IsNaN());
}

TEST(BigValue, ConvertsFromPlainNumbers) {
    const BigValue fromInt = 42;
    // 5000000000 does not fit in 32 bits, so a conversion through int would change it.
    const BigValue fromLong = std::int64_t{5000000000};
    const BigValue fromDouble = 2.5;
    EXPECT_EQ(fromInt, BigValue(4.2, 1));
    EXPECT_EQ(fromLong, BigValue(5, 9));
    EXPECT_EQ(fromDouble, BigValue(2.5, 0));
    // The plain 2 and 1.5 convert implicitly on the right of an operator.
    EXPECT_EQ(BigValue(3) * 2 + 1.5, BigValue(7.5));
    EXPECT_DOUBLE_EQ(BigValue(1.5, 25).ToDouble(), 1.5e25);
    EXPECT_EQ(BigValue(1, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(BigValue(1, -400).ToDouble(), 0.0);
    // Past twice a double's range of powers of ten.
    EXPECT_EQ(BigValue(2, 626).ToDouble(), std::numeric_limits<double>::infinity());
    // Negative zero would pass as well, because it compares equal to 0.0.
    EXPECT_EQ(BigValue(-2.4, -625).ToDouble(), 0.0);
}

TEST(BigValue, WholeRewardsPrintAsPlainDigitsSoTheyParseAsIntegers) {
    // A quest reward in gems is a BigValue printed and read back as an int.
    for (int reward : {1, 5, 10, 25, 50, 120, 999, 12345, 2000000000}) {
        // Multiplying by 1 sends the value through operator*, so a result of arithmetic is printed
        // and not just a converted int.
        EXPECT_EQ((BigValue(reward) * 1).ToString(), std::to_string(reward));
    }
}

}  // namespace
}  // namespace deepvein
