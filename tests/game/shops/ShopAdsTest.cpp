/*
 * Plays the shop panel's video-paid packs end to end: press a pack's ad button, complete or fail
 * the shown video, run a frame, then read gems, gold, popup text and the last sound. The
 * constructor leaves the shop open with a video loaded, so a test can press at once. Packs come
 * from the live catalogue, and AdBtn turns a pack's name into the path of its button.
 */
#include <string>

#include "framework/localization/Localization.h"
#include "framework/values/BigValue.h"
#include "game/audio/GameSounds.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/miners/Miner.h"
#include "game/miners/MinersFactory.h"
#include "game/shops/Shop.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr const char* kList = "GameCanvas/Ui/Panel/ShopPanel/Content/Viewport/List/";

// The shop panel's packs sold for a video, on the simulated ad SDK.
class ShopAdsTest : public testing::GameSceneFixture {
protected:
    ShopAdsTest() {
        Press("GameCanvas/BottomBar/ShopBtn");
        testing::LoadVideos();
        Frame();
    }

    const ShopCatalogue& Catalogue() { return GetGame().Get<Shop>().Catalogue(); }
    // Gives the first match, as a reference into the shop's own catalogue. With no match there is
    // nothing to refer to, so it throws, which GoogleTest reports as a failure of the running
    // test.
    const GoldShopData& VideoGoldPack() {
        for (const GoldShopData& data : Catalogue().GoldItems) {
            if (data.PayByAd) {
                return data;
            }
        }
        throw std::runtime_error("the catalogue sells no gold for a video");
    }
    std::string AdBtn(const std::string& pack) { return std::string(kList) + pack + "/AdBtn"; }
    std::int32_t Gems() { return GetGame().Get<Gem>().Amount(); }
    const BigValue& Gold() { return GetGame().Get<deepvein::Gold>().Amount(); }
};

TEST_F(ShopAdsTest, AWatchedVideoGrantsTheGemPackWithoutTheChime) {
    // The tests on gems rely on the first gem pack being one sold for a video; at() throws if the
    // list is empty.
    const GemShopData& pack = Catalogue().GemItems.at(0);
    EXPECT_EQ(TextAt(AdBtn(pack.Name) + "/Label"), "Free");
    // Comparing the returned node with the button shows that the press landed on the button and
    // not on something lying over it.
    ASSERT_EQ(Press(AdBtn(pack.Name)), &At(AdBtn(pack.Name)));
    EXPECT_EQ(Gems(), 0);  // nothing before the end of the video
    Mark();
    testing::CompleteShownVideo();
    Frame();
    EXPECT_EQ(Gems(), pack.Reward);
    EXPECT_EQ(TextAt("PopupCanvas/PopupReward/Window/Description"), std::to_string(pack.Reward));
    EXPECT_NE(LastEffect(), GameClip::kReward);
}

TEST_F(ShopAdsTest, AWatchedVideoGrantsTheGoldPackAtTheCurrentIncome) {
    const GoldShopData& pack = VideoGoldPack();
    // Some income is needed here: without it the row would pay its bare reward, and income times
    // reward would be 0.
    GetGame().Get<MinersFactory>().Miners()[0]->Add(2);
    const BigValue income = GetGame().Get<MinersFactory>().MinedPerSecond();
    ASSERT_EQ(Press(AdBtn(pack.Name)), &At(AdBtn(pack.Name)));
    testing::CompleteShownVideo();
    Frame();
    EXPECT_EQ(Gold(), income * BigValue(pack.Reward));
}

TEST_F(ShopAdsTest, AFailedVideoGrantsNothingAndPlaysTheRefusal) {
    const GemShopData& pack = Catalogue().GemItems.at(0);
    ASSERT_EQ(Press(AdBtn(pack.Name)), &At(AdBtn(pack.Name)));
    Mark();
    testing::FailShownVideo();
    Frame();
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_EQ(Gems(), 0);
}

TEST_F(ShopAdsTest, APressWhileNoVideoIsReadyIsRefusedAtOnce) {
    const GemShopData& pack = Catalogue().GemItems.at(0);
    // Loading has to be held before the press, or a new video could take the place of the one used
    // up and the later press would not be refused.
    testing::HoldVideoLoads();  // the loaded video is the last one
    ASSERT_EQ(Press(AdBtn(pack.Name)), &At(AdBtn(pack.Name)));
    testing::CompleteShownVideo();
    Frame();
    ASSERT_EQ(Gems(), pack.Reward);
    EXPECT_TRUE(Visible(AdBtn(pack.Name) + "/IconLoad"));
    // The reward popup of the first grant is closed so that the next press can reach the shop
    // button.
    Press("PopupCanvas/PopupReward/Window/OkBtn");
    Frame();
    Mark();
    // The button still takes the press while no video is ready. The refusal is checked without a
    // frame in between, and the gems stay at one reward.
    EXPECT_EQ(Press(AdBtn(pack.Name)), &At(AdBtn(pack.Name)));
    EXPECT_EQ(LastEffect(), GameClip::kPurchaseFail);
    EXPECT_EQ(Gems(), pack.Reward);
}

TEST_F(ShopAdsTest, TheFreeLabelFollowsTheLanguage) {
    const std::string label = AdBtn(Catalogue().GemItems.at(0).Name) + "/Label";
    GetGame().Lang().SetLanguage("German");
    // Read straight after the language change, with the panel still open, so rows already built
    // have to change their labels themselves. One gem row and one gold row are checked.
    EXPECT_EQ(TextAt(label), "Gratis");
    EXPECT_EQ(TextAt(AdBtn(VideoGoldPack().Name) + "/Label"), "Gratis");
}

}  // namespace
}  // namespace deepvein
