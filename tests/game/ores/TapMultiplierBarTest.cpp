/*
 * Checks the label and the tint that show how strongly taps are multiplied. The fixture puts a
 * separate bar on an ore of its own, but the bar follows the running game's boosts. Adding time to
 * a boost therefore changes the bar's text and colours the text and the ore image alike. The tint
 * is the multiplier divided by the gradient count, capped at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosts/BoostFactory.h"
#include "game/ores/TapMultiplierBar.h"
#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

constexpr engine::Color kCold{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kHot{1.0f, 0.0f, 0.0f, 1.0f};

// A bar of its own on a stand-in ore, with a two-colour gradient that ends at x4, over the
// running game's boosts.
class TapMultiplierBarTest : public testing::GameSceneFixture {
protected:
    TapMultiplierBarTest() {
        engine::Node& ore = GetScene().Root().CreateChild("TestOre");
        ore.GetTransform().size = {200.0f, 200.0f};
        _oreImage = &ore.AddComponent<engine::Image>();
        TapMultiplierBarSettings settings;
        settings.GradientCount = 4;
        settings.TextSize = 40.0f;
        // The two ends match kCold and kHot, which ExpectTint blends to get the expected colour.
        settings.Gradient = {{0.0f, "#000000"}, {1.0f, "#FF0000"}};
        _bar = &TapMultiplierBar::Template(ore, settings);
        _text = _bar->GetNode().GetComponent<engine::Text>();
    }
    BoostFactory& Boosts() { return GetGame().Get<BoostFactory>(); }
    // Runs the clock until the timer bonus switches on; it charges once a second.
    void ChargeTimerBonus() {
        // The limit of 3600 seconds keeps the test from hanging if the bonus never switches on.
        // The assertion after the loop then reports it.
        for (int second = 0; second < 3600 && !Boosts().IsMultiplierActive(); ++second) {
            Advance(1.0);
        }
        ASSERT_TRUE(Boosts().IsMultiplierActive());
    }
    void ExpectTint(float t) {
        const engine::Color expected = engine::Color::Lerp(kCold, kHot, t);
        // Only red is compared, as it is the one channel in which the two colours differ. At 0.25
        // it is 0.25.
        EXPECT_NEAR(_text->GetColor().r, expected.r, 1e-4f) << "at " << t;
        EXPECT_NEAR(_oreImage->GetColor().r, expected.r, 1e-4f) << "at " << t;
    }

    engine::Image* _oreImage = nullptr;
    TapMultiplierBar* _bar = nullptr;
    engine::Text* _text = nullptr;
};

TEST_F(TapMultiplierBarTest, AtX1ItShowsNothingAndTintsAtOneStep) {
    EXPECT_EQ(_bar->Multiplier(), 1);
    EXPECT_EQ(_text->Value(), "");
    // A multiplier of 1 out of a gradient count of 4 gives 0.25, so the tint starts one step in
    // and not at the cold end.
    ExpectTint(0.25f);
}

TEST_F(TapMultiplierBarTest, RunningTapBoostsAndTheTimerBonusMultiplyAndHeatToTheEnd) {
    Boost& tapForce = Boosts().TapForce();
    tapForce.Add(tapForce.Data().BoostTime);
    const std::int32_t force = tapForce.Data().Bonus;
    EXPECT_EQ(_text->Value(), "x" + std::to_string(force));
    // A bonus of 2 would give 2 / 4 = 0.5, and one of 4 or more stays at 1.
    ExpectTint(std::min(1.0f, static_cast<float>(force) / 4.0f));

    ChargeTimerBonus();
    tapForce.Add(tapForce.Data().BoostTime);  // the charge outlasted the first run
    const std::int32_t both = force * Boosts().TimerBonusMultiplier();
    EXPECT_EQ(_text->Value(), "x" + std::to_string(both));
    // The end colour is certain only from 4 upwards, so the configured bonuses must reach that
    // together.
    ASSERT_GE(both, 4);
    ExpectTint(1.0f);  // at or past the gradient's count: its end colour

    Boost& legendary = Boosts().TapForceLegendary();
    legendary.Add(legendary.Data().BoostTime);
    // A third factor raises the multiplier further, while the tint has no colour left beyond the
    // end of the gradient.
    EXPECT_EQ(_bar->Multiplier(), both * legendary.Data().Bonus);
    ExpectTint(1.0f);
}

TEST_F(TapMultiplierBarTest, TheGameHasOneOnTheOre) {
    EXPECT_TRUE(Visible("GameCanvas/Ore/TapMultiplierBar"));
    EXPECT_EQ(TextAt("GameCanvas/Ore/TapMultiplierBar"), "");
}

}  // namespace
}  // namespace deepvein
