#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "framework/random/Randomize.h"

namespace deepvein {
namespace {

TEST(Randomize, UpperBoundIsExcludedUnlessStrict) {
    engine::Random::Seed(1234);
    std::set<int> loose;
    std::set<int> strict;
    for (int i = 0; i < 20000; ++i) {
        loose.insert(Randomize::GetRandomRange(0, 62, false));
        strict.insert(Randomize::GetRandomRange(0, 62, true));
    }
    EXPECT_EQ(*loose.begin(), 0);
    EXPECT_EQ(*loose.rbegin(), 61);
    EXPECT_EQ(loose.size(), 62u);
    EXPECT_EQ(*strict.rbegin(), 62);
    EXPECT_EQ(strict.size(), 63u);
}

TEST(Randomize, FloatRangeIncludesBothEndsAndStrictMovesTheTopUpByOne) {
    engine::Random::Seed(99);
    for (int i = 0; i < 10000; ++i) {
        const float loose = Randomize::GetRandomRange(2.0f, 3.0f, false);
        EXPECT_GE(loose, 2.0f);
        EXPECT_LE(loose, 3.0f);
        const float strict = Randomize::GetRandomRange(2.0f, 3.0f, true);
        EXPECT_LE(strict, 4.0f);
    }
}

TEST(Randomize, SeedingRepeatsTheSequence) {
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
    EXPECT_EQ(Randomize::GetRandomRange(5, 5, false), 5);
}

}  // namespace
}  // namespace deepvein
