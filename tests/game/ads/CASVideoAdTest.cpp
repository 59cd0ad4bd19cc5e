// The two video formats' state machine over the simulated SDK: states, log lines and what the
// requester is told.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/IAdManager.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/ads/CASRewardedAd.h"
#include "tests/game/ads/AdRig.h"
#include "tests/game/support/AdsTestKit.h"

namespace deepvein::testing {
namespace {

using engine::AdFormat;

// Each step becomes one call in FollowsTheSdk: Show goes to the format under test, the others
// drive the simulated SDK directly.
enum class Step { Load, FailLoad, Show, Complete, CloseEarly, FailShow };

// One scripted run and what it must produce. The lists are compared whole and in order, so a
// surplus event, log line or answer fails the case just as a missing one does.
struct Case {
    const char* name;
    AdFormat format;
    std::vector<Step> steps;
    std::vector<EnumAdState> updates;  // what UpdateEvent carried, in order
    std::vector<std::string> log;
    std::vector<std::string> calls;  // what the requester was told
    EnumAdState final;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Built on first use, because the suite's instantiation asks for the list during static
// initialisation, before main runs.
const std::vector<Case>& Cases() {
    using enum Step;
    using S = EnumAdState;
    // Updates are not one per step. In the first case Load raises Loaded and Show raises Loading,
    // while Complete raises nothing because the state is already Loading. A failure does raise
    // Loading again: Load, Show, FailShow gives Loaded, Loading, Loading.
    static const std::vector<Case> cases = {
        {"RewardedWatchedToItsEnd",
         AdFormat::Rewarded,
         {Load, Show, Complete},
         {S::Loaded, S::Loading},
         {"[Info]: CAS video loaded [Rewarded]", "[Info]: CAS show Ad [Rewarded]",
          "[Info]: CAS video completed [Rewarded]"},
         {"Reward(false)"},
         S::Loading},
        {"RewardedClosedEarlyGrantsNothing",
         AdFormat::Rewarded,
         {Load, Show, CloseEarly},
         {S::Loaded, S::Loading},
         {"[Info]: CAS video loaded [Rewarded]", "[Info]: CAS show Ad [Rewarded]"},
         {},
         S::Loading},
        {"InterstitialClosedAtOnceStillGrants",
         AdFormat::Interstitial,
         {Load, Show, CloseEarly},
         {S::Loaded, S::Loading},
         {"[Info]: CAS video loaded [Interstitial]", "[Info]: CAS show Ad [Interstitial]",
          "[Info]: CAS video completed [Interstitial]"},
         {"Reward(false)"},
         S::Loading},
        {"ShowBeforeAnyLoadIsRefusedSilently",
         AdFormat::Rewarded,
         {Show},
         {},
         {},
         {"Invalid"},
         S::Loading},
        {"SecondShowDuringPlaybackIsRefused",
         AdFormat::Interstitial,
         {Load, Show, Show},
         {S::Loaded, S::Loading},
         {"[Info]: CAS video loaded [Interstitial]", "[Info]: CAS show Ad [Interstitial]"},
         {"Invalid"},
         S::Loading},
        {"FailedShowAnswersInvalid",
         AdFormat::Rewarded,
         {Load, Show, FailShow},
         {S::Loaded, S::Loading, S::Loading},
         {"[Info]: CAS video loaded [Rewarded]", "[Info]: CAS show Ad [Rewarded]",
          "[Error]: Error showing [Rewarded] test failure"},
         {"Invalid"},
         S::Loading},
        {"FailedLoadWhileLoadingRaisesLoadingAgain",
         AdFormat::Rewarded,
         {FailLoad},
         {S::Loading},
         {"[Error]: Error loading [Rewarded] No fill"},
         {},
         S::Loading},
        {"FailedLoadDropsALoadedVideo",
         AdFormat::Interstitial,
         {Load, FailLoad},
         {S::Loaded, S::Loading},
         {"[Info]: CAS video loaded [Interstitial]",
          "[Error]: Error loading [Interstitial] No fill"},
         {},
         S::Loading},
        {"ReloadAfterAShowMakesItLoadedAgain",
         AdFormat::Rewarded,
         {Load, Show, Complete, Load},
         {S::Loaded, S::Loading, S::Loaded},
         {"[Info]: CAS video loaded [Rewarded]", "[Info]: CAS show Ad [Rewarded]",
          "[Info]: CAS video completed [Rewarded]", "[Info]: CAS video loaded [Rewarded]"},
         {"Reward(false)"},
         S::Loaded},
    };
    return cases;
}

class CASVideoAdTest : public AdRig, public ::testing::WithParamInterface<Case> {
protected:
    // The two accessors return different types, so one branch is cast to the shared base to give
    // the conditional a common type.
    CASVideoAd& Format(AdFormat format) {
        return format == AdFormat::Rewarded ? static_cast<CASVideoAd&>(*Root().RewardedAd())
                                            : *Root().InterstitialAd();
    }
};

TEST_P(CASVideoAdTest, FollowsTheSdk) {
    const Case& c = GetParam();
    CASVideoAd& ad = Format(c.format);
    std::vector<EnumAdState> updates;
    // Held in a named variable so that it lasts through all the steps, and declared after the
    // vector its callback fills, so it is destroyed first.
    const engine::Subscription watch =
        ad.UpdateEvent().Subscribe([&](EnumAdState state) { updates.push_back(state); });
    RecordingReward reward;
    // Drops the lines logged while the rig was set up; the comparison at the end then covers the
    // steps only.
    AdLines();
    for (Step step : c.steps) {
        switch (step) {
            case Step::Load:
                Sdk().LoadNow(c.format);
                break;
            case Step::FailLoad:
                Sdk().FailLoadNow(c.format, "No fill");
                break;
            case Step::Show:
                ad.ShowAd(reward);
                break;
            case Step::Complete:
                Sdk().CompleteShownVideo();
                break;
            case Step::CloseEarly:
                Sdk().CloseShownVideoEarly();
                break;
            case Step::FailShow:
                Sdk().FailShownVideo("test failure");
                break;
        }
        // A frame after every step lets deferred work, such as a node's removal or a late answer,
        // finish before the next step starts.
        Frame();
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(AdLines(), c.log);
    EXPECT_EQ(reward.calls, c.calls);
    EXPECT_EQ(ad.AdState(), c.final);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Steps, CASVideoAdTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A show the SDK cannot play answers, a frame later, the one who asked for it; a request made
// meanwhile is refused at once and is not paid for the first one's video either.
class FailedShowTest : public AdRig {
protected:
    // Starts from Quiet, so a video still loads only on request; what changes is that every show
    // fails.
    static engine::AdSimulationSettings AlwaysFailing() {
        engine::AdSimulationSettings settings = Quiet();
        settings.showFailureRate = 1.0;
        return settings;
    }
    FailedShowTest() : AdRig(AlwaysFailing()) {}
};

TEST_F(FailedShowTest, TellsTheRequesterOfThatShowOnly) {
    CASRewardedAd& ad = *Root().RewardedAd();
    RecordingReward first;
    RecordingReward second;
    Sdk().LoadNow(AdFormat::Rewarded);
    ad.ShowAd(first);
    // The first request has already taken the video but has no answer yet. This one must get its
    // own Invalid without replacing the first as the requester waiting for the outcome.
    ad.ShowAd(second);  // refused at once: the video is consumed
    using Calls = std::vector<std::string>;
    EXPECT_EQ(first.calls, Calls{});
    EXPECT_EQ(second.calls, Calls{"Invalid"});
    Frame();
    EXPECT_EQ(first.calls, Calls{"Invalid"});
    EXPECT_EQ(second.calls, Calls{"Invalid"});

    // The next video goes to its own requester.
    Sdk().SetSettings(Quiet());
    // The settings are changed before this load and show, so the video can play to its end. Only
    // the second list grows: the first requester, already answered, must not be remembered.
    Sdk().LoadNow(AdFormat::Rewarded);
    ad.ShowAd(second);
    CompleteShownVideo();
    EXPECT_EQ(second.calls, (Calls{"Invalid", "Reward(false)"}));
    EXPECT_EQ(first.calls, Calls{"Invalid"});
}

// A requester on a node that goes while its video plays (a popup closed under the overlay, a
// scene reload) is told nothing when the video ends: the format must not call into it.
class GoneRequesterTest : public AdRig {
protected:
    // Both answers raise the same counter, so zero means that neither was called. The counter
    // belongs to the test and is held by reference, since it is read after the component has gone
    // with its node.
    struct RewardComponent : engine::Component, IReward {
        explicit RewardComponent(int& calls) : calls(calls) {}
        void Reward(bool /*isSound*/) override { ++calls; }
        void Invalid() override { ++calls; }
        int& calls;
    };

    // Gives the requester a root node of its own, so destroying it leaves the ad root alone.
    RewardComponent& Requester(int& calls) {
        return _engine.GetScene().CreateRoot("Requester").AddComponent<RewardComponent>(calls);
    }
};

TEST_F(GoneRequesterTest, AFinishedOrFailedVideoSkipsARequesterWhoseNodeWent) {
    for (const bool fail : {false, true}) {
        int calls = 0;
        RewardComponent& requester = Requester(calls);
        Sdk().LoadNow(AdFormat::Interstitial);
        Root().InterstitialAd()->ShowAd(requester);
        // Destroyed after the show was accepted, so the format already holds this requester when
        // it goes. The frame must run before the video ends, or the component would still be there
        // to answer.
        requester.GetNode().Destroy();
        Frame();  // the node goes at the end of the frame
        if (fail) {
            Sdk().FailShownVideo("test failure");
        } else {
            Sdk().CloseShownVideoEarly();  // an interstitial pays when closed
        }
        Frame();
        EXPECT_EQ(calls, 0) << (fail ? "failed show" : "closed video");
    }
    // A living requester is still paid.
    int calls = 0;
    // Without this the zeros above would also pass for a format that never pays anyone.
    Sdk().LoadNow(AdFormat::Interstitial);
    Root().InterstitialAd()->ShowAd(Requester(calls));
    Sdk().CloseShownVideoEarly();
    Frame();
    EXPECT_EQ(calls, 1);
}

// The videos load by themselves after the delay, again after each show, and a load that fails
// is tried again.
class SelfLoadingTest : public AdRig {
protected:
    // Unlike Quiet, this gives a delay short enough to run through frame by frame, with a video
    // shorter than the delay.
    static engine::AdSimulationSettings TwoSeconds() {
        engine::AdSimulationSettings settings;
        settings.loadDelaySeconds = 2.0;
        settings.videoSeconds = 1.0;
        return settings;
    }
    SelfLoadingTest() : AdRig(TwoSeconds()) {}
};

TEST_F(SelfLoadingTest, LoadsAfterTheDelayAndAgainAfterEachShow) {
    CASInterstitialAd& ad = *Root().InterstitialAd();
    EXPECT_EQ(ad.AdState(), EnumAdState::Loading);
    // Advance turns seconds into whole frames: 2.1 * 60 + 0.5 is cut to 126, six more than the 120
    // frames of the delay, so rounding in the summed frame times cannot make the load late.
    Advance(2.1);
    EXPECT_EQ(ad.AdState(), EnumAdState::Loaded);
    RecordingReward reward;
    ad.ShowAd(reward);
    CompleteShownVideo();
    // The delay counts anew after a show: 60 frames on, the format is still loading, and the next
    // 66 take it past two seconds.
    Advance(1.0);
    EXPECT_EQ(ad.AdState(), EnumAdState::Loading);
    Advance(1.1);
    EXPECT_EQ(ad.AdState(), EnumAdState::Loaded);

    engine::AdSimulationSettings failing = TwoSeconds();
    failing.loadFailureRate = 1.0;
    // Set before the show, so the load that follows it is the one that fails.
    Sdk().SetSettings(failing);
    ad.ShowAd(reward);
    CompleteShownVideo();
    Advance(2.1);
    EXPECT_TRUE(_log.Contains("[Error]: Error loading [Interstitial] No fill"));
    Sdk().SetSettings(TwoSeconds());
    Advance(2.1);  // the retry
    EXPECT_EQ(ad.AdState(), EnumAdState::Loaded);
    // Two shows, two rewards: the failed load in between tells the requester nothing.
    EXPECT_EQ(reward.calls, (std::vector<std::string>{"Reward(false)", "Reward(false)"}));
}

// A format whose show failed can always show again. With no load delay the next video is ready
// in the same frame as the failure; its "loaded" must come after the "failed to show", or the
// format would sit in Loading with a video the SDK holds ready.
class ShowFailureRecoveryTest : public AdRig {
protected:
    static engine::AdSimulationSettings NoDelay(double showFailureRate) {
        engine::AdSimulationSettings settings;
        settings.loadDelaySeconds = 0.0;
        settings.showFailureRate = showFailureRate;
        return settings;
    }
    ShowFailureRecoveryTest() : AdRig(NoDelay(1.0)) {}
};

TEST_F(ShowFailureRecoveryTest, AFailedShowWithNoLoadDelayEndsLoadedAndTheNextShowPlays) {
    CASRewardedAd& ad = *Root().RewardedAd();
    Frame();
    ASSERT_EQ(ad.AdState(), EnumAdState::Loaded);
    std::vector<EnumAdState> updates;
    const engine::Subscription watch =
        ad.UpdateEvent().Subscribe([&](EnumAdState state) { updates.push_back(state); });
    RecordingReward reward;
    ad.ShowAd(reward);
    Advance(0.5);
    EXPECT_EQ(reward.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(updates, (std::vector<EnumAdState>{EnumAdState::Loading, EnumAdState::Loading,
                                                 EnumAdState::Loaded}));
    EXPECT_EQ(ad.AdState(), EnumAdState::Loaded);

    Sdk().SetSettings(NoDelay(0.0));
    ad.ShowAd(reward);
    CompleteShownVideo();
    EXPECT_EQ(reward.calls, (std::vector<std::string>{"Invalid", "Reward(false)"}));
}

TEST_F(ShowFailureRecoveryTest, AShowRefusedForAnotherAdOnScreenKeepsItsVideo) {
    Sdk().SetSettings(NoDelay(0.0));
    Frame();
    CASRewardedAd& rewarded = *Root().RewardedAd();
    ASSERT_EQ(rewarded.AdState(), EnumAdState::Loaded);
    RecordingReward first;
    RecordingReward second;
    Root().InterstitialAd()->ShowAd(first);  // on screen until closed
    rewarded.ShowAd(second);
    Advance(0.5);
    EXPECT_EQ(second.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(rewarded.AdState(), EnumAdState::Loaded);
}

// The format's own guard, over a manager that sends "loaded" ahead of the failure of the show
// asked for before it: the new video stays usable.
class EarlyLoadedManager : public engine::IAdManager {
public:
    engine::EventView<AdFormat> LoadedEvent() override { return engine::EventView(loaded); }
    engine::EventView<AdFormat, const std::string&> FailedToLoadEvent() override {
        return engine::EventView(failedToLoad);
    }
    engine::EventView<AdFormat, const std::string&> FailedToShowEvent() override {
        return engine::EventView(failedToShow);
    }
    engine::EventView<> InterstitialClosedEvent() override { return engine::EventView(closed); }
    engine::EventView<> RewardedCompletedEvent() override { return engine::EventView(completed); }
    void Show(AdFormat format) override { shown.push_back(format); }
    engine::IAdBannerView& GetBanner() override { throw std::logic_error("no banner here"); }

    engine::Event<AdFormat> loaded;
    engine::Event<AdFormat, const std::string&> failedToLoad;
    engine::Event<AdFormat, const std::string&> failedToShow;
    engine::Event<> closed;
    engine::Event<> completed;
    std::vector<AdFormat> shown;
};

TEST(CASVideoAdOrderTest, ALoadedAheadOfALateShowFailureStaysLoaded) {
    engine::testing::CapturedLog log;
    engine::Engine engine{GameEngineSettings()};
    EarlyLoadedManager manager;
    CASRewardedAd& ad = engine.GetScene().CreateRoot("Rewarded").AddComponent<CASRewardedAd>();
    ad.Initialize(&manager);
    manager.loaded.Raise(AdFormat::Rewarded);
    RecordingReward reward;
    ad.ShowAd(reward);
    ASSERT_EQ(manager.shown, std::vector<AdFormat>{AdFormat::Rewarded});
    manager.loaded.Raise(AdFormat::Rewarded);
    manager.failedToShow.Raise(AdFormat::Rewarded, "late");
    EXPECT_EQ(reward.calls, std::vector<std::string>{"Invalid"});
    EXPECT_EQ(ad.AdState(), EnumAdState::Loaded);

    // Without a video since the show, the failure leaves it Loading as before.
    ad.ShowAd(reward);
    manager.failedToShow.Raise(AdFormat::Rewarded, "plain");
    EXPECT_EQ(ad.AdState(), EnumAdState::Loading);
}

// The video covers the screen until the player closes it with its button: a rewarded one closed
// before its countdown ends pays nothing, after it pays once; an interstitial pays either way.
struct CloseCase {
    // The watched seconds run between the overlay's appearance and the press on its close button.
    const char* name;
    AdFormat format;
    double watched;
    std::vector<std::string> calls;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayCloseTest : public AdRig, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OverlayCloseTest, TheCloseButtonEndsTheVideo) {
    const CloseCase& c = GetParam();
    CASVideoAd& ad = c.format == AdFormat::Rewarded ? static_cast<CASVideoAd&>(*Root().RewardedAd())
                                                    : *Root().InterstitialAd();
    RecordingReward reward;
    Sdk().LoadNow(c.format);
    ad.ShowAd(reward);
    Frame();
    ASSERT_TRUE(_engine.GetScene().Find("Ads/Video")->ActiveInHierarchy());
    Advance(c.watched);
    // The press goes through the scene's hit test at the button's centre, so comparing the path
    // proves that the button itself handled it and nothing on top took it.
    engine::Node* pressed = Press("Ads/Video/Window/Header/CloseBtn");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->Path(), "Ads/Video/Window/Header/CloseBtn");
    Frame();
    EXPECT_FALSE(_engine.GetScene().Find("Ads/Video")->ActiveInHierarchy());
    EXPECT_EQ(reward.calls, c.calls);
    // The SDK must forget the video as well as hide its overlay.
    EXPECT_FALSE(Sdk().ShownFormat().has_value());
}

// At 60 frames a second the waits are 60, 312 and 0 frames, each after the one frame that opens
// the overlay. The two rewarded cases fall on either side of the countdown, whose length is the
// settings' default because Quiet changes only the load delay.
INSTANTIATE_TEST_SUITE_P(
    Closes, OverlayCloseTest,
    ::testing::Values(CloseCase{"RewardedEarly", AdFormat::Rewarded, 1.0, {}},
                      CloseCase{"RewardedAtTheEnd", AdFormat::Rewarded, 5.2, {"Reward(false)"}},
                      CloseCase{
                          "InterstitialEarly", AdFormat::Interstitial, 0.0, {"Reward(false)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deepvein::testing
