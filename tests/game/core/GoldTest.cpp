/*
 * Checks how Gold changes its amount, which events it raises in what order, and what the player
 * gets to see. The fixture turns the events into text lines in one shared list, so a single vector
 * comparison covers order, arguments and missing or extra events alike. Payments report to a
 * RecordingReward, whose callback can write into that same list.
 */
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/ui/Image.h"
#include "game/core/Gold.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/RecordingReward.h"

namespace deepvein {
namespace {

// Gold with a subscriber on each of its events, writing down the order they come in.
class GoldTest : public testing::GameSceneFixture {
protected:
    GoldTest() {
        // Subscribed before a test body runs, so an event raised by Initialize would show up in
        // the list too.
        Gold& gold = GetGame().Get<Gold>();
        _subscriptions.push_back(
            gold.UpdateEvent().Subscribe([this] { _events.push_back("Update"); }));
        _subscriptions.push_back(gold.QuestEvent().Subscribe(
            [this](const BigValue& amount) { _events.push_back("Quest " + amount.ToString()); }));
        _subscriptions.push_back(gold.StatisticEvent().Subscribe([this](const BigValue& amount) {
            _events.push_back("Statistic " + amount.ToString());
        }));
        _subscriptions.push_back(
            gold.CatchEvent().Subscribe([this] { _events.push_back("Catch"); }));
        _subscriptions.push_back(gold.TapEvent().Subscribe(
            [this](const BigValue& amount) { _events.push_back("Tap " + amount.ToString()); }));
    }

    Gold& GetGold() { return GetGame().Get<Gold>(); }

    std::vector<std::string> _events;
    // Declared after _events and therefore destroyed before it, as the handlers write into that
    // list.
    std::vector<engine::Subscription> _subscriptions;
};

struct AddCase {
    bool isCatch;
    bool isTap;
    std::vector<std::string> events;
};

class GoldAdd : public GoldTest, public ::testing::WithParamInterface<AddCase> {};

// The amount starts at zero here, with no Initialize, so adding 5 must leave exactly 5.
TEST_P(GoldAdd, RaisesItsEventsInOrder) {
    GetGold().Add(BigValue(5), GetParam().isCatch, GetParam().isTap);
    EXPECT_EQ(_events, GetParam().events);
    EXPECT_EQ(GetGold().Amount(), BigValue(5));
}

// Update, Quest and Statistic come with every combination of flags; Catch and Tap each follow
// their own flag, and with both set Catch comes first.
INSTANTIATE_TEST_SUITE_P(
    Flags, GoldAdd,
    ::testing::Values(AddCase{false, true, {"Update", "Quest 5", "Statistic 5", "Tap 5"}},
                      AddCase{true, false, {"Update", "Quest 5", "Statistic 5", "Catch"}},
                      AddCase{false, false, {"Update", "Quest 5", "Statistic 5"}},
                      AddCase{true, true, {"Update", "Quest 5", "Statistic 5", "Catch", "Tap 5"}}));

TEST_F(GoldTest, InitializeTakesTheStoredAmount) {
    // The pair is mantissa and exponent, so this is 1.5e40, far past what an integer count could
    // hold. Loading it must raise no event.
    GetGold().Initialize(BigDoubleStruct{1.5, 40});
    EXPECT_EQ(GetGold().Amount(), BigValue(1.5, 40));
    EXPECT_TRUE(_events.empty());
}

TEST_F(GoldTest, PayingExactlyWhatIsHeldLeavesZeroAndThenGrants) {
    GetGold().Initialize(BigDoubleStruct{1.5, 3});
    testing::RecordingReward buyer;
    buyer.onReward = [&] { _events.push_back("Reward sees " + GetGold().Amount().ToString()); };
    GetGold().SubWrapper(buyer, BigValue(1500));
    EXPECT_EQ(GetGold().Amount(), BigValue(0));
    // Paying raises Update alone: spent gold is not reported to the quest or statistic followers.
    // The reward line comes last and reads 0, so the price is gone before the grant.
    EXPECT_EQ(_events, (std::vector<std::string>{"Update", "Reward sees 0"}));
    EXPECT_EQ(buyer.calls, std::vector<std::string>{"Reward(true)"});
}

TEST_F(GoldTest, PayingOneMoreThanIsHeldIsRefusedAndChangesNothing) {
    GetGold().Initialize(BigDoubleStruct{1.5, 3});
    testing::RecordingReward buyer;
    // 1.5e3 is 1500, one short of the price of 1501.
    GetGold().SubWrapper(buyer, BigValue(1501));
    EXPECT_EQ(GetGold().Amount(), BigValue(1500));
    EXPECT_TRUE(_events.empty());
    EXPECT_EQ(buyer.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(At("PopupCanvas").ChildCount(), 0u);  // gold has no shop to offer here
}

TEST_F(GoldTest, HasKeyComparesWithWhatIsHeld) {
    GetGold().Initialize(BigDoubleStruct{1.0, 100});
    EXPECT_TRUE(GetGold().HasKey(BigValue(1.0, 100)));
    // 9.99e99 has the larger mantissa but is still below 1e100, so the exponent has to be compared
    // first.
    EXPECT_TRUE(GetGold().HasKey(BigValue(9.99, 99)));
    EXPECT_FALSE(GetGold().HasKey(BigValue(1.01, 100)));
}

TEST_F(GoldTest, AddWrapperAddsThenShowsTheRewardInShortNotationWithItsChime) {
    Mark();
    GetGold().AddWrapper(BigValue(1500), true);
    // A wrapped add counts as neither a catch nor a tap.
    EXPECT_EQ(_events, (std::vector<std::string>{"Update", "Quest 1500", "Statistic 1500"}));
    EXPECT_EQ(GetGold().Amount(), BigValue(1500));
    engine::Node& layer = At("PopupCanvas");
    ASSERT_EQ(layer.ChildCount(), 1u);
    EXPECT_EQ(layer.Child(0).Name(), "PopupReward");
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), "1.50K");
    EXPECT_EQ(At("PopupCanvas/PopupReward/Window/Icon").GetComponent<engine::Image>()->Sprite(),
              "icons/gold.svg");
    EXPECT_EQ(LastEffect(), GameClip::kReward);
}

TEST_F(GoldTest, AnAdvertisedRewardIsShownSilently) {
    Mark();
    GetGold().AddWrapper(BigValue(10), false);
    // The popup still opens; the false argument silences the sound alone.
    EXPECT_EQ(At("PopupCanvas").ChildCount(), 1u);
    EXPECT_EQ(LastEffect(), "");
}

}  // namespace
}  // namespace deepvein
