// The ad buttons follow their format's state by themselves.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "game/kit/CASInterstitialAdBtn.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/Theme.h"
#include "tests/game/ads/AdRig.h"
#include "tests/game/support/AdsTestKit.h"

namespace deepvein::testing {
namespace {

using engine::AdFormat;

class CASAdBtnTest : public AdRig {
protected:
    // Templates go under this node, so a button named Loading is reached by the path Shop/Loading,
    // and switching the holder off hides its buttons with it.
    CASAdBtnTest() {
        _holder = &_engine.GetScene().CreateRoot("Shop");
        _holder->GetTransform().size = {320.0f, 80.0f};
    }

    // Reads the state through the whole hierarchy, so a spinner under an inactive holder counts as
    // not spinning. Ask only while the holder is active.
    bool Spinning(const CASAdBtn& button) const {
        return button.GetParts().iconLoad->ActiveInHierarchy();
    }
    bool LooksReady(const CASAdBtn& button) const {
        const CASAdBtn::Parts& parts = button.GetParts();
        return !Spinning(button) && parts.buttonImg->GetColor() == Theme::kGold &&
               parts.text->GetColor() == Theme::kTextOnGold;
    }
    // Not the plain opposite of LooksReady: a button updated halfway, say with the spinner back
    // but the gold colour kept, fails both checks.
    bool LooksUnavailable(const CASAdBtn& button) const {
        const CASAdBtn::Parts& parts = button.GetParts();
        return Spinning(button) && parts.buttonImg->GetColor() == Theme::kUnavailable &&
               parts.text->GetColor() == Theme::kTextMuted &&
               parts.iconAd->GetColor() == Theme::kTextMuted;
    }

    engine::Node* _holder = nullptr;
    // Collects the answers of every button given it, in order, and is not cleared within a test,
    // so each expectation lists all the calls so far.
    RecordingReward _reward;
};

TEST_F(CASAdBtnTest, FollowsTheFormatWithoutItsOwner) {
    CASRewardedAdBtn& button = CASRewardedAdBtn::Template(*_holder);
    button.Initialize(_reward, Root().RewardedAd(), "Free");
    EXPECT_EQ(button.GetParts().text->Value(), "Free");
    EXPECT_TRUE(LooksUnavailable(button));

    // Nothing is called on the button between the load and the check, so the change of look has to
    // come from the format itself.
    Sdk().LoadNow(AdFormat::Rewarded);
    EXPECT_TRUE(LooksReady(button));

    button.ClickBtn();  // the video is on screen: back to the spinner until the next load
    EXPECT_TRUE(LooksUnavailable(button));
    CompleteShownVideo();
    EXPECT_EQ(_reward.calls, std::vector<std::string>{"Reward(false)"});
    EXPECT_TRUE(LooksUnavailable(button));

    button.UpdateText("Watch: +5 gems");
    EXPECT_EQ(button.GetParts().text->Value(), "Watch: +5 gems");
}

TEST_F(CASAdBtnTest, ShowsTheCurrentStateWhenShownAgain) {
    CASInterstitialAdBtn& button = CASInterstitialAdBtn::Template(*_holder);
    button.Initialize(_reward, Root().InterstitialAd(), "x2");
    // The load happens while the button is hidden, so it must show the right state once it is
    // active again, with no second load to prompt it.
    _holder->SetActive(false);
    Sdk().LoadNow(AdFormat::Interstitial);
    _holder->SetActive(true);
    EXPECT_TRUE(LooksReady(button));

    _holder->SetActive(false);
    RecordingReward other;
    // Showing uses up the loaded video, so the state turns the other way behind the hidden button:
    // from Loaded back to Loading.
    Root().InterstitialAd()->ShowAd(other);  // another button used the video meanwhile
    _holder->SetActive(true);
    EXPECT_TRUE(LooksUnavailable(button));
}

TEST_F(CASAdBtnTest, PressedBeforeAnyLoadOrWithoutAFormatAnswersInvalid) {
    CASRewardedAdBtn& loading = CASRewardedAdBtn::Template(*_holder, "Loading");
    loading.Initialize(_reward, Root().RewardedAd(), "");
    // The result is dropped on purpose: this clears the lines logged so far, so the empty check
    // below covers the press alone.
    AdLines();
    EXPECT_EQ(Press("Shop/Loading"), &loading.GetNode());
    EXPECT_EQ(_reward.calls, std::vector<std::string>{"Invalid"});
    EXPECT_TRUE(AdLines().empty());

    engine::Node& other = _engine.GetScene().CreateRoot("Popup");
    other.GetTransform().size = {320.0f, 80.0f};
    CASRewardedAdBtn& absent = CASRewardedAdBtn::Template(other, "NoAd");
    absent.Initialize(_reward, nullptr, "");
    // Loads the very format a rewarded button would follow, to prove that one initialized with
    // null stays unavailable.
    Sdk().LoadNow(AdFormat::Rewarded);
    EXPECT_TRUE(LooksUnavailable(absent));
    absent.ClickBtn();
    // Both buttons share the recorder: the first Invalid is from the loading button, the second
    // from the one without a format.
    EXPECT_EQ(_reward.calls, (std::vector<std::string>{"Invalid", "Invalid"}));
    EXPECT_EQ(Root().RewardedAd()->AdState(), EnumAdState::Loaded);  // nothing was shown
}

}  // namespace
}  // namespace deepvein::testing
