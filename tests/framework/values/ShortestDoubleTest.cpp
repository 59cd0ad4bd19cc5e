/*
 * Tests the conversion of doubles to their shortest digits. A table fixes the layout that
 * FormatGeneral chooses, and a second test compares MantissaDigits with std::to_chars over edge
 * values, short decimals and 200,000 pseudo-random mantissas. Both functions must give the fewest
 * digits that still read back as the same double.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/values/ShortestDouble.h"

namespace deepvein::detail {
namespace {

struct GeneralCase {
    double value;
    const char* text;
};

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, ShortestDigitsPositionalOrScientific) {
    EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

// 0.1 + 0.2 needs all 17 digits, as it is not the double nearest to 0.3. Negative zero loses its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(GeneralCase{5, "5"}, GeneralCase{1250, "1250"}, GeneralCase{0.25, "0.25"},
                    GeneralCase{0.0001, "0.0001"}, GeneralCase{123456789012345, "123456789012345"},
                    GeneralCase{1e15, "1E+15"},
                    GeneralCase{123456789012345678.0, "1.2345678901234568E+17"},
                    GeneralCase{1e-5, "1E-05"}, GeneralCase{1e-6, "1E-06"},
                    GeneralCase{0.1 + 0.2, "0.30000000000000004"},
                    GeneralCase{-1.5e100, "-1.5E+100"}, GeneralCase{1e300, "1E+300"},
                    GeneralCase{-0.0, "0"}));

// The mantissa's own digit search against the library's general shortest algorithm: every
// power of two in the range and its neighbours (where the gap below halves), values with
// few digits, and a spread of full-precision ones.
TEST(MantissaDigits, AgreeWithTheGeneralShortestDigits) {
    std::vector<double> values;
    // 10.0 is listed for the sake of its lower neighbours, the largest valid mantissas.
    for (double edge : {1.0, 2.0, 4.0, 8.0, 10.0}) {
        double below = edge;
        double above = edge;
        for (int step = 0; step < 4; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 20.0);
            values.push_back(below);
            values.push_back(above);
        }
        values.push_back(edge);
    }
    for (int thousandths = 1000; thousandths < 10000; thousandths += 7) {
        values.push_back(thousandths / 1000.0);
    }
    std::uint64_t state = 0x243F6A8885A308D3ull;  // fixed, so a failure repeats
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(1.0 + 9.0 * static_cast<double>(state >> 11) * 0x1p-53);
    }
    for (double value : values) {
        // Drops the neighbours below 1 as well as 10.0 and those above it, since only mantissas in
        // [1, 10) are compared.
        if (!(value >= 1.0 && value < 10.0)) {
            continue;
        }
        char expected[32];
        const char* end = std::to_chars(expected, expected + sizeof expected, value,
                                        std::chars_format::scientific)
                              .ptr;
        // 17 significant digits are enough to identify any double.
        char digits[17];
        const std::size_t count = MantissaDigits(value, digits);
        // Rebuilds the library's layout from the bare digits: "125" becomes "1.25e+00". The
        // exponent is 0 for every value in the range, so it can be a fixed text.
        std::string mine(1, digits[0]);
        if (count > 1) {
            mine += '.';
            mine.append(digits + 1, count - 1);
        }
        mine += "e+00";
        ASSERT_EQ(mine, std::string(static_cast<const char*>(expected), end))
            << std::bit_cast<std::uint64_t>(value);
    }
}

}  // namespace
}  // namespace deepvein::detail
