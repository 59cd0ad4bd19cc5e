/*
 * Compares the whole text that MinersProfitBar builds from an income and three boost sources. Each
 * row makes fresh fake sources, switches them on or off and checks the exact string, so spacing
 * and the number of digits count too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/miners/MinerSources.h"
#include "game/miners/MinersProfitBar.h"
#include "tests/game/support/FakeSource.h"

namespace deepvein {
namespace {

using testing::FakeSource;

TEST(MinersProfitBarText, ShowsTheCommonForceFirstAndTheSpeedAsAnInterval) {
    struct Case {
        bool force, legendary, speed;
        std::int32_t speedBonus;
        const char* expected;
    };
    // The speed bonus divides the second and leaves the income alone: 2 gives 0.5, 25 gives 0.04
    // and 3 gives 0.3333333, cut at seven digits.
    const std::vector<Case> cases = {
        {false, false, false, 2, "+1.50K / s"},
        {true, false, false, 2, "+1.50K (x2) / s"},
        {true, false, true, 2, "+1.50K (x2) / 0.5 s"},
        {false, true, false, 2, "+1.50K (x10) / s"},
        {true, true, false, 2, "+1.50K (x2) / s"},  // the income holds both, the bar one
        {false, false, true, 25, "+1.50K / 0.04 s"},
        {false, false, true, 3, "+1.50K / 0.3333333 s"},
    };
    for (const Case& c : cases) {
        FakeSource force(2), legendary(10), speed(c.speedBonus);
        force.Switch(c.force);
        legendary.Switch(c.legendary);
        speed.Switch(c.speed);
        MinerSources sources;
        sources.minersForce = &force;
        sources.minersForceLegendary = &legendary;
        sources.minersSpeed = &speed;
        EXPECT_EQ(MinersProfitBar::Text(BigValue(1500.0), sources, "s"), c.expected);
    }
    // With no source assigned at all the bar must still give a text, and the unit is whatever the
    // caller passes.
    EXPECT_EQ(MinersProfitBar::Text(BigValue(0.0), MinerSources{}, "sec"), "+0 / sec");
}

}  // namespace
}  // namespace deepvein
