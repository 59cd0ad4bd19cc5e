/*
 * Runs the same random inserts and erases on a RankedList and a std::set and demands the same
 * answers from both. InOrder turns a full visit into a vector for comparing the order. A second,
 * small test covers stopping a visit early and ranks of keys outside the list. The generator has a
 * fixed seed, so a failure comes back at the same step.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "server/leaderboard/RankedList.h"

namespace deepvein::backend {
namespace {

using List = RankedList<int, std::less<int>>;

std::vector<int> InOrder(const List& list) {
    std::vector<int> keys;
    list.VisitInOrder([&](int key) {
        keys.push_back(key);
        return true;
    });
    return keys;
}

// Random inserts and erases, enough for blocks to split, shrink, merge and empty, checked
// against std::set after every step: membership, size, the order and ranks of keys in and out.
TEST(RankedListTest, FollowsAReferenceSetThroughSplitsAndMerges) {
    std::mt19937 random(11);
    for (const std::size_t start : {std::size_t{0}, std::size_t{20'000}}) {
        std::set<int> reference;
        List list;
        std::vector<int> sorted;
        for (std::size_t i = 0; i < start; ++i) {
            // The starting keys are even, 0 to 39998, so later inserts land between existing keys
            // as well as past the end.
            sorted.push_back(static_cast<int>(i) * 2);
            reference.insert(static_cast<int>(i) * 2);
        }
        list.Assign(sorted);
        // Growing, then shrinking to nothing, then growing again.
        for (const auto& [steps, insertChance] :
             {std::pair{30'000, 80}, std::pair{60'000, 10}, std::pair{5'000, 90}}) {
            for (int step = 0; step < steps; ++step) {
                const int key = static_cast<int>(random() % 60'000);
                if (static_cast<int>(random() % 100) < insertChance) {
                    // The second part of the set's answer is false for a key already there, so a
                    // repeated insert must report false and leave the size alone.
                    ASSERT_EQ(list.Insert(key), reference.insert(key).second) << key;
                } else {
                    ASSERT_EQ(list.Erase(key), reference.erase(key) == 1) << key;
                }
                ASSERT_EQ(list.Size(), reference.size());
                if (step % 997 == 0) {
                    // The probe runs from -1 to 60000, one past the possible keys at either end.
                    // Rank must count the keys smaller than the probe, whether or not the probe is
                    // in the list.
                    const int probe = static_cast<int>(random() % 60'002) - 1;
                    ASSERT_EQ(list.Rank(probe),
                              static_cast<std::size_t>(
                                  std::distance(reference.begin(), reference.lower_bound(probe))))
                        << probe;
                }
            }
            ASSERT_EQ(InOrder(list), std::vector<int>(reference.begin(), reference.end()));
        }
    }
}

TEST(RankedListTest, VisitStopsWhenAsked) {
    List list;
    list.Assign({1, 2, 3, 4, 5});
    std::vector<int> seen;
    list.VisitInOrder([&](int key) {
        seen.push_back(key);
        // The third key is stored before the answer turns false, so the key that stops the visit
        // has been seen.
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.Rank(0), 0u);
    EXPECT_EQ(list.Rank(6), 5u);
}

}  // namespace
}  // namespace deepvein::backend
