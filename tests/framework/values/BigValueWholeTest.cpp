#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "framework/values/BigValue.h"

namespace deepvein {
namespace {

// Whole amounts below 10^15 print as their digits, so a player counts them: sums,
// differences, products and comparisons of them must be exact.

constexpr std::int64_t kPlainLimit = 1'000'000'000'000'000;  // 10^15

// The pair and text a whole number has when built directly from it.
void ExpectWhole(const BigValue& value, std::int64_t whole) {
    const BigValue direct(static_cast<double>(whole));
    EXPECT_EQ(value.Mantissa(), direct.Mantissa()) << whole;
    EXPECT_EQ(value.Exponent(), direct.Exponent()) << whole;
    if (whole > -kPlainLimit && whole < kPlainLimit) {
        EXPECT_EQ(value.ToString(), std::to_string(whole));
    }
}

TEST(BigValueWhole, FiftyTapsOfOneBuyAFiftyGoldItem) {
    BigValue gold;
    for (int tap = 0; tap < 50; ++tap) {
        gold += 1;
    }
    const BigValue price = 50;
    EXPECT_EQ(gold, price);
    EXPECT_TRUE(gold >= price);
    EXPECT_FALSE(gold < price);
    EXPECT_EQ(gold.ToStruct().Mantissa, 5.0);
    EXPECT_EQ(gold.ToStruct().Exponent, 1);
    EXPECT_TRUE((gold - price).IsZero());
}

struct WholeCase {
    std::int64_t a;
    std::int64_t b;
};

class BigValueWholeSum : public testing::TestWithParam<WholeCase> {};

TEST_P(BigValueWholeSum, IsTheExactSumAndDifference) {
    const auto [a, b] = GetParam();
    ExpectWhole(BigValue(a) + BigValue(b), a + b);
    ExpectWhole(BigValue(b) + BigValue(a), a + b);
    ExpectWhole(BigValue(a) - BigValue(b), a - b);
    ExpectWhole(BigValue(b) - BigValue(a), b - a);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BigValueWholeSum,
    testing::Values(WholeCase{9, 1}, WholeCase{49, 1}, WholeCase{-7, 3}, WholeCase{10, 1},
                    WholeCase{12, 3}, WholeCase{123456789012345, 1},
                    // Across the last plain-digit power and into the first "E" one.
                    WholeCase{999999999999999, 1}, WholeCase{999999999999999, 999999999999998},
                    WholeCase{999999999999999, 999999999999999},
                    WholeCase{100000000000000, 99999999999999},
                    WholeCase{123456789012345, 123456789012346},
                    WholeCase{562949953421311, 562949953421313}));

class BigValueWholeProduct : public testing::TestWithParam<WholeCase> {};

TEST_P(BigValueWholeProduct, IsTheExactProduct) {
    const auto [a, b] = GetParam();
    ExpectWhole(BigValue(a) * BigValue(b), a * b);
    ExpectWhole(BigValue(b) * BigValue(a), a * b);
}

INSTANTIATE_TEST_SUITE_P(Table, BigValueWholeProduct,
                         testing::Values(WholeCase{12, 3}, WholeCase{11, 11}, WholeCase{-13, 7},
                                         WholeCase{0, 12}, WholeCase{999999, 999999},
                                         WholeCase{3, 333333333333333},
                                         // The largest square a double holds exactly.
                                         WholeCase{94906265, 94906265}));

// A ledger of taps, incomes and purchases, checked against 64-bit integers at every step.
TEST(BigValueWhole, ALongLedgerStaysExact) {
    std::mt19937_64 random(20270102);
    std::int64_t expected = 0;
    BigValue gold;
    for (int step = 0; step < 20000; ++step) {
        const int digits = static_cast<int>(random() % 15);
        std::int64_t limit = 1;
        for (int i = 0; i < digits; ++i) {
            limit *= 10;
        }
        const auto amount = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(limit));
        const std::int64_t multiplier = 1 + static_cast<std::int64_t>(random() % 5);
        const std::int64_t earned = amount * multiplier;
        if (earned < kPlainLimit && expected + earned < kPlainLimit && random() % 3 != 0) {
            gold += BigValue(amount) * BigValue(multiplier);
            expected += earned;
        } else {
            gold -= BigValue(amount);
            expected -= amount;
        }
        if (expected <= -kPlainLimit) {
            gold = 0;
            expected = 0;
        }
        SCOPED_TRACE(testing::Message() << "step " << step);
        ExpectWhole(gold, expected);
        EXPECT_TRUE(gold >= BigValue(expected));
        EXPECT_TRUE(gold < BigValue(expected + 1));
        EXPECT_TRUE(gold > BigValue(expected - 1));
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

// A mantissa one bit off a whole number's is a fraction, and keeps its distance to it: at
// each power of ten and at the powers of two inside the mantissa's range, where the bits
// between doubles change size.
TEST(BigValueWhole, OneBitOffAWholeNumberIsNotTakenForIt) {
    for (std::int64_t power = 1; power < kPlainLimit; power *= 10) {
        for (const std::int64_t whole : {power, 2 * power, 4 * power, 8 * power, 3 * power + 1,
                                         7 * power + 3, 9 * power + power / 2}) {
            const BigValue exact(static_cast<double>(whole));
            for (const double toward : {0.0, 20.0}) {
                const BigValue off(std::nextafter(exact.Mantissa(), toward), exact.Exponent());
                SCOPED_TRACE(testing::Message() << whole << " toward " << toward);
                EXPECT_NE(off, exact);
                EXPECT_FALSE((off - exact).IsZero());
                EXPECT_EQ((off - exact).IsNegative(), toward == 0.0);
                EXPECT_EQ(off < exact, toward == 0.0);
            }
        }
    }
}

struct FractionCase {
    BigValue a;
    BigValue b;
    const char* sum;
    const char* product;
};

class BigValueFraction : public testing::TestWithParam<FractionCase> {};

// Anything that is not a whole number below 10^15 adds and multiplies by its mantissa as
// before; a stored amount is never moved to a nearby whole number.
TEST_P(BigValueFraction, KeepsItsMantissaArithmetic) {
    const FractionCase& c = GetParam();
    EXPECT_EQ((c.a + c.b).ToString(), c.sum);
    EXPECT_EQ((c.a * c.b).ToString(), c.product);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BigValueFraction,
    testing::Values(FractionCase{2.5, 1, "3.5", "2.5"}, FractionCase{0.1, 0.2, "0.3", "0.02"},
                    FractionCase{10.5, 2, "12.5", "21"},
                    FractionCase{BigValue(1, 14), 0.5, "100000000000000.5", "50000000000000"},
                    // An amount a drifting sum left in an older save.
                    FractionCase{BigValue(4.9999999999999993, 1), 1, "50.99999999999999",
                                 "49.99999999999999"},
                    FractionCase{BigValue(1, 20), 7, "1E+20", "7E+20"},
                    FractionCase{BigValue(1, 15), 1, "1.000000000000001E+15", "1E+15"}));

}  // namespace
}  // namespace deepvein
