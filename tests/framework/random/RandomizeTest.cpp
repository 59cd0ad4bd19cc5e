/*
 * Checks the draws of Randomize by seeding the shared engine::Random and then looking either at
 * the spread of many values or at the exact sequence. A fixed seed makes the spread checks
 * repeatable, so their bounds do not fail by chance from run to run. The generator's state is
 * shared, so a test that compares sequences reseeds right before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "framework/random/Randomize.h"

namespace deepvein {
namespace {

TEST(Randomize, UpperBoundIsExcludedUnlessStrict) {
    engine::Random::Seed(1234);
    std::set<int> loose;
    std::set<int> strict;
    // With 62 or 63 possible values, 20000 draws give each about 320 hits, so a value missing from
    // the set means it cannot be drawn.
    for (int i = 0; i < 20000; ++i) {
        loose.insert(Randomize::GetRandomRange(0, 62, false));
        strict.insert(Randomize::GetRandomRange(0, 62, true));
    }
    // The set is sorted, so its ends are the lowest and highest draw. Together with the size they
    // prove there are no gaps: 0 to 61 makes 62 values, and 0 to 62 makes 63.
    EXPECT_EQ(*loose.begin(), 0);
    EXPECT_EQ(*loose.rbegin(), 61);
    EXPECT_EQ(loose.size(), 62u);
    EXPECT_EQ(*strict.rbegin(), 62);
    EXPECT_EQ(strict.size(), 63u);
}

TEST(Randomize, FloatRangeSpansMinToMaxAndStrictMovesTheTopUpByOne) {
    struct Case {
        float min;
        float max;
        bool isStrict;
        float top;  // the highest value the draw may give
    };
    const Case cases[] = {
        {2.0f, 3.0f, false, 3.0f},
        {2.0f, 3.0f, true, 4.0f},
        {-1.5f, -1.5f, false, -1.5f},  // an empty range gives its one end
        {-1.5f, -1.5f, true, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.isStrict ? " strict" : ""));
        engine::Random::Seed(99);
        // Both start at the opposite end of the range, so they close in only through actual draws,
        // while a value outside the range still shows up in the checks below.
        float lowest = c.top;
        float highest = c.min;
        for (int i = 0; i < 10000; ++i) {
            const float value = Randomize::GetRandomRange(c.min, c.max, c.isStrict);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_GE(lowest, c.min);
        EXPECT_LE(highest, c.top);
        // Ten thousand uniform draws come within a hundredth of the span of each end.
        const float near = (c.top - c.min) / 100.0f;
        // For 2 to 3 strict, top is 4 and near is 0.02, so the draws must reach down to 2.02 and
        // up to 3.98. For an empty range near is 0, so each draw must equal that one value.
        EXPECT_LE(lowest, c.min + near);
        EXPECT_GE(highest, c.top - near);
    }
}

TEST(Randomize, ABoolIsTrueWhenTheSharedGeneratorDrawsZeroOfZeroAndOne) {
    engine::Random::Seed(5);
    std::vector<bool> expected;
    for (int i = 0; i < 64; ++i) {
        expected.push_back(engine::Random::Range(0, 2) == 0);
    }
    // Rewinds the generator, so the second run sees the same draws. The sequences match only if
    // GetRandomBool uses one such draw per call and maps 0 to true.
    engine::Random::Seed(5);
    std::vector<bool> drawn;
    for (int i = 0; i < 64; ++i) {
        drawn.push_back(Randomize::GetRandomBool());
    }
    EXPECT_EQ(drawn, expected);
    // Both outcomes came up, so the comparison could tell them apart.
    EXPECT_NE(std::count(expected.begin(), expected.end(), true), 0);
    EXPECT_NE(std::count(expected.begin(), expected.end(), false), 0);
}

TEST(Randomize, SeedingRepeatsTheSequence) {
    // Mixes int and bool draws, so the comparison also covers how the two kinds take turns on the
    // shared generator.
    const auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(Randomize::GetRandomRange(0, 1000, false));
            values.push_back(Randomize::GetRandomBool() ? 1 : 0);
        }
        return values;
    };
    engine::Random::Seed(7);
    const auto first = draw();
    engine::Random::Seed(7);
    EXPECT_EQ(draw(), first);
}

TEST(Randomize, EmptyRangeGivesItsLowerBound) {
    // With the upper bound excluded, 5 to 5 holds no value at all; the lower bound is returned
    // instead.
    EXPECT_EQ(Randomize::GetRandomRange(5, 5, false), 5);
}

}  // namespace
}  // namespace deepvein
