/*
 * Compares the fixed-width digit writers with printf: for the same number they must produce the
 * same zero-padded text. The values are the edges of the digit groups, a few patterns and 100,000
 * pseudo-random numbers from a fixed seed, so a failure repeats. The output buffers hold exactly
 * 16 and 8 characters, with no terminating zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/values/DigitWriter.h"

namespace deepvein::detail {
namespace {

// The width is passed as an argument through '*': Padded(42, 8) gives "00000042".
std::string Padded(std::uint64_t value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llu", width, static_cast<unsigned long long>(value));
    return text;
}

// The multiply-and-shift quotients are exact only over each lane's range: the values at the
// ends of every group, then a spread between them.
TEST(DigitWriter, WritesEveryGroupZeroPadded) {
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         9,
                                         10,
                                         99,
                                         100,
                                         9999,
                                         10000,
                                         99999999,
                                         100000000,
                                         999999999999,
                                         1000000000000,
                                         9999999999999999,
                                         1234567890123456,
                                         9090909090909090,
                                         1010101010101010};
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The remainder keeps the value within sixteen digits, the most WriteSixteenDigits has
        // room for.
        values.push_back((state >> 8) % 10000000000000000ull);
    }
    for (std::uint64_t value : values) {
        char sixteen[16];
        WriteSixteenDigits(sixteen, value);
        ASSERT_EQ(std::string(sixteen, 16), Padded(value, 16));
        char eight[8];
        // Only the low eight digits fit this writer.
        WriteEightDigits(eight, static_cast<std::uint32_t>(value % 100000000));
        ASSERT_EQ(std::string(eight, 8), Padded(value % 100000000, 8));
    }
}

}  // namespace
}  // namespace deepvein::detail
