// Drives the real program through a boost: waiting for the offer, taking a boost through the
// interstitial video, watching its chip run down and its multiplier act, and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/e2e/support/DriveSteps.h"
#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kMinerRow = "GameCanvas/Ui/Panel/MinersPanel/Content/Rows/Viewport/List/";
constexpr const char* kChip = "GameCanvas/Ui/BoostActiveBar/ActiveBoost";

class BoostOfferTest : public ::testing::Test {
protected:
    Json Boosts() { return Ok(game, {{"cmd", "boosts"}}); }
    // The factor every tap has now besides the timed boosts: the timer bonus and the tap speed.
    static double TapFactor(const Json& boosts) {
        const double timer =
            boosts["multiplierActive"] == true ? boosts["timerBonusMultiplier"].get<double>() : 1.0;
        return timer * boosts["tapForTime"].get<double>();
    }
    bool InterfaceShown() {
        return Ok(game, {{"cmd", "node"}, {"path", "GameCanvas/Ui"}})["node"]["visible"] == true;
    }
    // The gold of one press on the ore, less the multipliers that are not timed boosts. A
    // shower of falling gold (the interface is hidden meanwhile) is let finish first, so the
    // press catches none of it.
    double TapGold() {
        for (int i = 0; i < 60 && !InterfaceShown(); ++i) {
            Advance(game, 1.0);
        }
        const double factor = TapFactor(Boosts());
        const double before = Gold(game);
        const Json answer = Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
        EXPECT_EQ(answer["outcome"], "tapped") << answer;
        return (Gold(game) - before) / factor;
    }
    double Income() {
        return std::stod(Ok(game, {{"cmd", "miners"}})["minedPerSecond"].get<std::string>());
    }

    DriverProcess game{DEEPVEIN_GAME_PROGRAM,
                       {"--headless", "--drive", "--offline", "--seed", "1"}};
};

TEST_F(BoostOfferTest, AnInterstitialBuysABoostThatMultipliesUntilItsChipRunsOut) {
    // A hired miner, so both kinds of boost have something to multiply.
    for (int i = 0; i < 50; ++i) {
        Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
    }
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/MinersBtn"}});
    Advance(game, 0.1);
    Ok(game, {{"cmd", "click"}, {"path", std::string(kMinerRow) + "MinerItem0/BuyBtn"}});
    Ok(game, {{"cmd", "click"}, {"path", "GameCanvas/BottomBar/MinersBtn"}});
    Advance(game, 0.5);
    const double baseTap = TapGold();
    const double baseIncome = Income();
    ASSERT_GT(baseTap, 0.0);
    ASSERT_GT(baseIncome, 0.0);

    // The offer comes once the first pause is over.
    const int pause = Boosts()["cooldown"].get<int>();
    Advance(game, pause - 2);
    EXPECT_TRUE(Boosts()["offer"].is_null());
    Advance(game, 3.0);
    const Json offer = Boosts()["offer"];
    ASSERT_TRUE(offer.is_object()) << Boosts();
    Ok(game, {{"cmd", "click"}, {"path", offer["path"]}});
    Advance(game, 0.1);

    // Take whichever offered boost acts on taps, else the legendary one.
    const bool tapCommon = offer["common"] == "TapForce";
    const std::string taken = tapCommon ? "TapForce" : offer["legendary"].get<std::string>();
    const std::string item = tapCommon ? "BoostCommon" : "BoostLegendary";
    Ok(game, {{"cmd", "click"}, {"path", "PopupCanvas/PopupBoost/Window/" + item + "/AdBtn"}});
    Advance(game, 0.2);
    ASSERT_EQ(Ok(game, {{"cmd", "node"}, {"path", "Ads/Video"}})["node"]["visible"], true);
    Advance(game, 6.0);  // the whole video
    Ok(game, {{"cmd", "click"}, {"path", "Ads/Video/Window/Header/CloseBtn"}});
    Advance(game, 0.1);

    const Json running = Boosts();
    const int bonus = running["boosts"][taken]["bonus"].get<int>();
    const int timer = running["boosts"][taken]["timer"].get<int>();
    ASSERT_GT(timer, 0) << running;
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", "PopupCanvas/PopupBoost"}})["ok"], false);
    EXPECT_TRUE(running["offer"].is_null());
    EXPECT_GT(running["cooldown"].get<int>(), timer);  // the next offer waits for its end

    // The chip runs down while the boost acts.
    const double fullFill =
        Ok(game, {{"cmd", "node"}, {"path", std::string(kChip) + "/IconTimer"}})["node"]["fill"]
            .get<double>();
    Advance(game, timer / 2.0);
    const double halfFill =
        Ok(game, {{"cmd", "node"}, {"path", std::string(kChip) + "/IconTimer"}})["node"]["fill"]
            .get<double>();
    EXPECT_LT(halfFill, fullFill);
    EXPECT_GT(halfFill, 0.0);
    const bool onTaps = taken.rfind("TapForce", 0) == 0;
    if (onTaps) {
        EXPECT_NEAR(TapGold(), baseTap * bonus, baseTap * bonus * 1e-6);
        EXPECT_NEAR(Income(), baseIncome, baseIncome * 1e-6);
    } else {
        EXPECT_NEAR(Income(), baseIncome * bonus, baseIncome * bonus * 1e-2);
        EXPECT_NEAR(TapGold(), baseTap, baseTap * 1e-6);
    }

    // Its end takes the chip away and the multiplier with it.
    Advance(game, timer / 2.0 + 2.0);
    EXPECT_EQ(Boosts()["boosts"][taken]["timer"], 0);
    EXPECT_EQ(game.Send({{"cmd", "node"}, {"path", kChip}})["ok"], false);
    EXPECT_NEAR(TapGold(), baseTap, baseTap * 1e-6);
    EXPECT_NEAR(Income(), baseIncome, baseIncome * 1e-2);
    Quit(game);
}

}  // namespace
}  // namespace deepvein::e2e
