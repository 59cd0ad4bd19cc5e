/*
 * Checks the button that sells a reward for gems: its price label, whether it counts as available,
 * and what a press does to balance and buyer. The scene's Gem holds the balance, a RecordingReward
 * stands as buyer and lists the calls it gets, and the popup layer shows whether the shop was
 * offered.
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Gem.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/kit/Theme.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/RecordingReward.h"

namespace deepvein {
namespace {

class RewardedGemBtnTest : public testing::GameSceneFixture {
protected:
    RewardedGemBtnTest() {
        engine::Node& holder = At("GameCanvas").CreateChild("Holder");
        holder.GetTransform().size = {200.0f, 80.0f};
        // The button is built under the holder, from which it is reached as Holder/GemBtn. The
        // fixture keeps a plain pointer and does not own it.
        _btn = &RewardedGemBtn::Template(holder);
    }

    Gem& GetGem() { return GetGame().Get<Gem>(); }
    engine::Node& Layer() { return At("PopupCanvas"); }
    engine::Color Face() { return _btn->GetNode().GetComponent<engine::Image>()->GetColor(); }
    bool Click() { return _btn->GetNode().GetComponent<engine::Button>()->Click(); }

    testing::RecordingReward _buyer;
    RewardedGemBtn* _btn = nullptr;
};

// Walks the balance through 3, 4, 5 and back to 4 against a price of 5. Equal is enough, and the
// button follows each change in both directions without another Initialize.
TEST_F(RewardedGemBtnTest, ShowsItsPriceAndTurnsAvailableExactlyAtIt) {
    GetGem().Initialize(3);
    _btn->Initialize(_buyer, 5);
    EXPECT_EQ(TextAt("GameCanvas/Holder/GemBtn/Cost"), "5");
    EXPECT_FALSE(_btn->IsAvailable());
    EXPECT_EQ(Face(), Theme::kUnavailable);
    GetGem().Add(1);  // 4
    EXPECT_FALSE(_btn->IsAvailable());
    GetGem().Add(1);  // 5
    EXPECT_TRUE(_btn->IsAvailable());
    EXPECT_EQ(Face(), Theme::kGem);
    GetGem().Add(-1);
    EXPECT_FALSE(_btn->IsAvailable());
}

TEST_F(RewardedGemBtnTest, APressPaysThePriceThenGrants) {
    GetGem().Initialize(12);
    _btn->Initialize(_buyer, 5);
    ASSERT_TRUE(Click());
    EXPECT_EQ(_buyer.calls, std::vector<std::string>{"Reward(true)"});
    EXPECT_EQ(GetGem().Amount(), 7);
    // A paid press opens no popup, so the empty layer shows that the refusal path was not taken as
    // well.
    EXPECT_EQ(Layer().ChildCount(), 0u);
}

TEST_F(RewardedGemBtnTest, TooFewGemsRefuseAndOfferTheGemShop) {
    GetGem().Initialize(4);
    _btn->Initialize(_buyer, 5);
    // Calls the handler directly, so the refusal is shown to lie in ClickBtn itself and not to
    // depend on the Button component letting the click through.
    _btn->ClickBtn();
    EXPECT_EQ(_buyer.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(GetGem().Amount(), 4);
    ASSERT_EQ(Layer().ChildCount(), 1u);
    EXPECT_EQ(Layer().Child(0).Name(), "PopupGemShop");
}

TEST_F(RewardedGemBtnTest, ABigPriceIsShortened) {
    _btn->Initialize(_buyer, 15000);
    EXPECT_EQ(TextAt("GameCanvas/Holder/GemBtn/Cost"), "15.00K");
}

}  // namespace
}  // namespace deepvein
