/*
 * Drives the running game's Gem through its public calls and checks the amount held, how often its
 * update event fires, and what lands on the PopupCanvas. Initialize sets the starting amount
 * without raising the event, so the counter that the fixture attaches beforehand sees just the
 * change under test.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/ui/Image.h"
#include "game/core/Gem.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/RecordingReward.h"

namespace deepvein {
namespace {

class GemTest : public testing::GameSceneFixture {
protected:
    GemTest() {
        _subscription = GetGem().UpdateEvent().Subscribe([this] { ++_updates; });
    }

    Gem& GetGem() { return GetGame().Get<Gem>(); }
    engine::Node& Layer() { return At("PopupCanvas"); }

    int _updates = 0;
    engine::Subscription _subscription;
};

struct AddCase {
    std::int32_t held;
    std::int32_t added;
    std::int32_t after;
};

class GemAdd : public GemTest, public ::testing::WithParamInterface<AddCase> {};

// The event fires once even when nothing changes, as in the row 0 + 0.
TEST_P(GemAdd, AddsStoppingAtZeroAndAnnouncesTheChange) {
    GetGem().Initialize(GetParam().held);
    GetGem().Add(GetParam().added);
    EXPECT_EQ(GetGem().Amount(), GetParam().after);
    EXPECT_EQ(_updates, 1);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(Amounts, GemAdd,
                         ::testing::Values(AddCase{3, 5, 8}, AddCase{3, -3, 0},
                                           AddCase{3, -10, 0},  // the floor
                                           AddCase{0, 0, 0},
                                           // A sum past the largest count stays there instead
                                           // of wrapping to a negative amount.
                                           AddCase{kMax - 1, 5, kMax}));

TEST_F(GemTest, TooFewGemsAreRefusedAndTheGemShopIsOffered) {
    GetGem().Initialize(4);
    testing::RecordingReward buyer;
    GetGem().SubWrapper(buyer, 5);
    EXPECT_EQ(buyer.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(GetGem().Amount(), 4);
    EXPECT_EQ(_updates, 0);
    // An assert rather than an expect, since Child(0) is read next and needs a popup to be there.
    ASSERT_EQ(Layer().ChildCount(), 1u);
    EXPECT_EQ(Layer().Child(0).Name(), "PopupGemShop");
}

TEST_F(GemTest, EnoughGemsArePaidBeforeTheRewardIsGranted) {
    GetGem().Initialize(5);
    testing::RecordingReward buyer;
    // Both start at -1, which neither expectation accepts, so a reward callback that never ran
    // fails the test. Paying 5 out of 5 must already show 0 gems and one update inside the
    // callback.
    std::int32_t seen = -1;
    int updatesSeen = -1;
    buyer.onReward = [&] {
        seen = GetGem().Amount();
        updatesSeen = _updates;
    };
    GetGem().SubWrapper(buyer, 5);
    EXPECT_EQ(buyer.calls, std::vector<std::string>{"Reward(true)"});
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(updatesSeen, 1);
    EXPECT_EQ(Layer().ChildCount(), 0u);
}

TEST_F(GemTest, HasKeyComparesWithWhatIsHeld) {
    GetGem().Initialize(7);
    EXPECT_TRUE(GetGem().HasKey(7));
    EXPECT_FALSE(GetGem().HasKey(8));
}

TEST_F(GemTest, AddWrapperAddsThenShowsTheReward) {
    GetGem().Initialize(1);
    Mark();
    GetGem().AddWrapper(1500, true);
    EXPECT_EQ(GetGem().Amount(), 1501);
    EXPECT_EQ(_updates, 1);
    ASSERT_EQ(Layer().ChildCount(), 1u);
    // The popup shows the 1500 just granted, not the 1501 now held.
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), "1.50K");
    EXPECT_EQ(At("PopupCanvas/PopupReward/Window/Icon").GetComponent<engine::Image>()->Sprite(),
              "icons/gem.svg");
    EXPECT_EQ(LastEffect(), GameClip::kReward);
}

}  // namespace
}  // namespace deepvein
