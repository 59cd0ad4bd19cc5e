#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/boosts/ActiveBoost.h"
#include "game/boosts/Boost.h"
#include "game/boosts/PopupBoost.h"
#include "tests/game/boosts/BoostFixture.h"

namespace deepvein {
namespace {

class BoostTest : public testing::BoostFixture {
protected:
    void SetUp() override {
        _factory = &Make();
        _factory->InitializeCanvas(Canvas());
    }
    std::vector<ActiveBoost*> Chips() {
        std::vector<ActiveBoost*> chips;
        for (const auto& child : Canvas().BoostActiveBar().Children()) {
            if (auto* chip = child->GetComponent<ActiveBoost>();
                chip != nullptr && !child->IsBeingDestroyed()) {
                chips.push_back(chip);
            }
        }
        return chips;
    }

    BoostFactory* _factory = nullptr;
};

// One second more than asked: the next beat eats it, so the countdown starts at the full time.
TEST_F(BoostTest, AddRunsTheBoostForItsTimeAndAHeartbeatMore) {
    Boost& boost = _factory->TapForce();
    std::vector<std::int64_t> timers;
    int switches = 0, activations = 0;
    auto s1 = boost.TimerChangeEvent().Subscribe([&](std::int64_t t) { timers.push_back(t); });
    auto s2 = boost.SwitchEvent().Subscribe([&] { ++switches; });
    auto s3 = boost.QuestEvent().Subscribe([&] { ++activations; });
    boost.Add(30);
    EXPECT_EQ(boost.Timer(), 31);
    EXPECT_TRUE(boost.IsRunning());
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(activations, 1);
    _clock.Beat();
    EXPECT_EQ(timers, std::vector<std::int64_t>{30});
    _clock.Beat(29);
    EXPECT_EQ(boost.Timer(), 1);
    EXPECT_EQ(switches, 1);
    _clock.Beat();  // 31 beats after Add
    EXPECT_EQ(boost.Timer(), 0);
    EXPECT_FALSE(boost.IsRunning());
    EXPECT_EQ(switches, 2);
    _clock.Beat(3);  // a stopped boost stays quiet
    EXPECT_EQ(timers.size(), 31u);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(Factor(&boost), 1);
}

// A second Add while running extends by time + 1, raises the switch again and shows a second
// chip; both chips go together when the timer reaches 0.
TEST_F(BoostTest, AddWhileRunningExtendsItAndBothChipsGoTogether) {
    Boost& boost = _factory->MinersForce();
    int switches = 0;
    auto subscription = boost.SwitchEvent().Subscribe([&] { ++switches; });
    boost.Add(4);
    _clock.Beat(2);
    boost.Add(4);
    EXPECT_EQ(boost.Timer(), 3 + 5);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(Factor(&boost), 2);
    ASSERT_EQ(Chips().size(), 2u);
    _clock.Beat(7);
    Frame();
    EXPECT_EQ(Chips().size(), 2u);
    _clock.Beat();
    Frame();
    EXPECT_TRUE(Chips().empty());
    EXPECT_EQ(switches, 3);
}

// The chip's radial timer empties in the boost's time of engine time, whatever the heartbeat
// does; its text is the name and the multiplier, in the player's language.
TEST_F(BoostTest, TheChipEmptiesInTheBoostTimeAndFollowsTheLanguage) {
    Boost& boost = _factory->TapForceLegendary();  // BoostTime 2
    boost.Add(2);
    ASSERT_EQ(Chips().size(), 1u);
    ActiveBoost& chip = *Chips().front();
    EXPECT_FLOAT_EQ(chip.FillAmount(), 1.0f);
    Advance(1.0);
    EXPECT_NEAR(chip.FillAmount(), 0.5f, 0.02f);
    Advance(1.1);
    EXPECT_EQ(chip.FillAmount(), 0.0f);
    engine::Text& text = *chip.GetNode().Find("Description")->GetComponent<engine::Text>();
    const std::string english = text.Value();
    EXPECT_EQ(english, GetGame().Lang().GetLocalized("BoostTapForceLegendary") + " x5");
    GetGame().Lang().SetLanguage("German");
    EXPECT_EQ(text.Value(), GetGame().Lang().GetLocalized("BoostTapForceLegendary") + " x5");
    EXPECT_NE(text.Value(), english);
}

}  // namespace
}  // namespace deepvein
