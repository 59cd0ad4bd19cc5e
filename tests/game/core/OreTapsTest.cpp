#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Node.h"
#include "game/core/OreTaps.h"

namespace deepvein {
namespace {

// The followers subscribe before the ore exists (the boosts and the statistics at start-up), and
// a rebuilt screen relays its new ore in place of the old one.
TEST(OreTapsTest, FollowersBeforeTheOreHearEachTapOnceAndOnlyFromTheLatestRelay) {
    engine::Node root("Root");
    OreTaps& taps = OreTaps::Of(root);
    EXPECT_EQ(&OreTaps::Of(root), &taps);
    std::vector<std::string> heard;
    auto boosts =
        taps.TapEvent(EnumTapCounter::Boosts).Subscribe([&] { heard.push_back("boosts"); });
    auto tutorial =
        taps.TapEvent(EnumTapCounter::Tutorial).Subscribe([&] { heard.push_back("tutorial"); });

    engine::Event<> firstOre;
    engine::Event<> secondOre;
    taps.Relay(EnumTapCounter::Boosts, engine::EventView<>(firstOre));
    firstOre.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"boosts"}));

    heard.clear();
    taps.Relay(EnumTapCounter::Boosts, engine::EventView<>(secondOre));
    firstOre.Raise();
    EXPECT_TRUE(heard.empty());
    secondOre.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"boosts"}));
}

}  // namespace
}  // namespace deepvein
