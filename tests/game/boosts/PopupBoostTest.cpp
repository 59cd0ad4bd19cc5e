#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/BoostItem.h"
#include "game/boosts/PopupBoost.h"
#include "game/boosts/RewardedBoostBtn.h"
#include "game/kit/CASInterstitialAdBtn.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/GameCanvas.h"
#include "tests/game/support/AdsTestKit.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/ManualClock.h"

namespace deepvein {
namespace {

// The offer of the game's own factory: the button, the popup, its two items and their ads.
class PopupBoostTest : public testing::GameSceneFixture {
protected:
    BoostFactory& Factory() { return GetGame().Get<BoostFactory>(); }
    GameCanvas& Canvas() { return *At("GameCanvas").GetComponent<GameCanvas>(); }
    std::string PopupPath() { return PopupFactory::Instance()->GetNode().Path() + "/PopupBoost"; }
    bool PopupOpen() {
        engine::Node* popup = GetScene().Find(PopupPath());
        return popup != nullptr && !popup->IsBeingDestroyed();
    }
    RewardedBoostBtn* OfferBtn() {
        for (const auto& child : Canvas().BoostBar().Children()) {
            if (auto* btn = child->GetComponent<RewardedBoostBtn>();
                btn != nullptr && !child->IsBeingDestroyed()) {
                return btn;
            }
        }
        return nullptr;
    }
    // Game seconds until the offer's countdown reaches 0, and one more for the beat.
    void WaitForOffer() {
        for (int i = 0; i < 400 && OfferBtn() == nullptr; ++i) {
            Advance(1.0);
        }
    }
};

// The countdown falls due with a loaded interstitial: a button with one common and one
// legendary boost, and no further countdown until the offer is answered.
TEST_F(PopupBoostTest, AnOfferFallsDueAfterThePauseWithALoadedAd) {
    testing::LoadVideos();
    const std::int32_t pause = Factory().Catalogue().CooldownDefault;
    EXPECT_EQ(Factory().Cooldown(), pause);
    WaitForOffer();
    RewardedBoostBtn* offer = OfferBtn();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Factory().Cooldown(), 0);
    const std::vector<Boost*> boosts = Factory().Boosts();
    const auto index = [&](const Boost* boost) {
        return std::find(boosts.begin(), boosts.end(), boost) - boosts.begin();
    };
    EXPECT_LT(index(offer->BoostCommon()), 4);
    EXPECT_GE(index(offer->BoostLegendary()), 4);
    Advance(3.0);
    EXPECT_EQ(Factory().Cooldown(), 0);

    const Boost* common = offer->BoostCommon();
    const Boost* legendary = offer->BoostLegendary();
    ASSERT_NE(Press(offer->GetNode().Path()), nullptr);
    Frame();
    EXPECT_EQ(OfferBtn(), nullptr);
    ASSERT_TRUE(PopupOpen());
    auto& popup = *At(PopupPath()).GetComponent<PopupBoost>();
    EXPECT_EQ(popup.BoostCommon().GetBoost(), common);
    EXPECT_EQ(popup.BoostLegendary().GetBoost(), legendary);
}

TEST_F(PopupBoostTest, WithoutALoadedAdTheOfferWaitsAFullPauseMore) {
    testing::HoldVideoLoads();
    testing::RecordingReward spent;
    testing::LoadVideos();
    testing::InterstitialAd().ShowAd(spent);  // the one loaded video is used up
    testing::CompleteShownVideo();
    ASSERT_NE(testing::InterstitialAd().AdState(), EnumAdState::Loaded);
    const std::int32_t pause = Factory().Catalogue().CooldownDefault;
    Advance(pause + 0.5);
    EXPECT_EQ(OfferBtn(), nullptr);
    EXPECT_GT(Factory().Cooldown(), pause - 2);
}

// What each answer does: a watched ad runs the boost and sets the next offer a pause after it
// ends; a failed ad or the close button set it a pause from now. The popup goes every time.
TEST_F(PopupBoostTest, EachAnswerClosesThePopupAndSetsTheNextOffer) {
    struct Case {
        const char* answer;
        bool granted;
    };
    for (const Case c : {Case{"watched", true}, Case{"failed", false}, Case{"closed", false}}) {
        SCOPED_TRACE(c.answer);
        testing::LoadVideos();
        Boost& common = Factory().MinersSpeed();
        Boost& legendary = Factory().MinersForceLegendary();
        const std::int64_t before = common.Timer();
        PopupFactory::Instance()->Boost(common, legendary);
        ASSERT_TRUE(PopupOpen());
        auto& popup = *At(PopupPath()).GetComponent<PopupBoost>();
        EXPECT_EQ(popup.BoostCommon().GetBoost(), &common);
        EXPECT_EQ(popup.BoostLegendary().GetBoost(), &legendary);
        const std::string answer = c.answer;
        if (answer == "closed") {
            ASSERT_NE(Press(PopupPath() + "/Window/Header/CloseBtn"), nullptr);
        } else {
            popup.BoostCommon().AdsBtn().ClickBtn();
            if (answer == "watched") {
                testing::CompleteShownVideo();
            } else {
                testing::FailShownVideo();
            }
        }
        EXPECT_FALSE(PopupOpen());
        const std::int32_t pause = Factory().Catalogue().CooldownDefault;
        const std::int32_t time = common.Data().BoostTime;
        EXPECT_EQ(common.Timer(), before + (c.granted ? time + 1 : 0));
        EXPECT_EQ(legendary.Timer(), 0);
        EXPECT_EQ(Factory().Cooldown(), c.granted ? time + pause : pause);
        EXPECT_EQ(_log.Contains("[Warning]: InterstitialAdInvalid"), answer == "failed");
        _log.Take();
        Frame();
    }
}

// The item's label: the name, then the multiplier in the item's colour, "for", the time, "s".
TEST_F(PopupBoostTest, TheItemLabelNamesTheBoostWithItsColouredMultiplier) {
    Boost& common = Factory().TapForce();
    PopupFactory::Instance()->Boost(common, Factory().TapForceLegendary());
    auto& popup = *At(PopupPath()).GetComponent<PopupBoost>();
    const engine::Text& label = *popup.BoostCommon().AdsBtn().GetParts().text;
    const Localization& lang = GetGame().Lang();
    const std::string multiplier = "x" + std::to_string(common.Data().Bonus);
    EXPECT_EQ(label.DisplayedText(), lang.GetLocalized(common.Data().Description) + "\n" +
                                         multiplier + " " + lang.GetLocalized("For") + " " +
                                         std::to_string(common.Data().BoostTime) +
                                         lang.GetLocalized("Ss"));
    // The multiplier is its own run, drawn in the item's colour.
    const auto& runs = label.Runs();
    const auto coloured = std::find_if(runs.begin(), runs.end(), [&](const engine::TextRun& run) {
        return run.text == multiplier;
    });
    ASSERT_NE(coloured, runs.end());
    EXPECT_NE(coloured->color, label.GetColor());
    EXPECT_EQ(BoostItem::MultiplierText(engine::Color{1.0f, 0.5f, 0.0f, 0.25f}, 7),
              "<color=#FF8000>x7</color>");
}

}  // namespace
}  // namespace deepvein
