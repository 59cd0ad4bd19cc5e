// The plausibility bound against the game's own balance (assets/data, as built into the server):
// twelve hours of the hardest honest play are never flagged, and jumps far beyond the bound are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/progress/GameBalance.h"
#include "server/progress/ProgressBound.h"
#include "server/progress/ShippedBalanceText.h"

namespace deepvein::backend {
namespace {

using protocol::PlayerDocument;
using Json = nlohmann::json;

// Splits a value into mantissa and power of ten: 2500 has a base-ten logarithm of about 3.4, so
// the exponent is 3 and the mantissa 2.5. Used for amounts that still fit in a double.
BigDoubleStruct Big(double value) {
    // Written as a negation so that NaN is caught along with zero and negatives. The logarithm of
    // zero is minus infinity, which has no valid conversion to an integer.
    if (!(value > 0.0)) {
        return {};
    }
    const auto exponent = static_cast<std::int64_t>(std::floor(std::log10(value)));
    return {value / std::pow(10.0, static_cast<double>(exponent)), exponent};
}

BigDoubleStruct BigLog10(double log10) {
    const double exponent = std::floor(log10);
    return {std::pow(10.0, log10 - exponent), static_cast<std::int64_t>(exponent)};
}

// The parsed file is a temporary, so each call parses it again. A missing item or bonus ends as a
// JSON null, and reading that as a double throws instead of yielding a zero multiplier.
double Bonus(const char* file, const char* item) {
    return Json::parse(ShippedBalanceText(file))[item]["Bonus"].get<double>();
}

// A player who never stops: every multiplier the game has running all the time, ten taps a
// second besides the auto taps, every quest claimed with its advertisement each minute, an
// advertisement for gems every five minutes spent on the largest gold pack, an hour away after
// every three with the offline reward doubled, and every level bought as soon as it is affordable.
class HonestSession {
public:
    // Folds the balance files into a few products once, so that each simulated second costs only
    // arithmetic.
    HonestSession() {
        const Json miners = Json::parse(ShippedBalanceText("miners"));
        for (const Json& miner : miners["Miners"]) {
            _minerCosts.push_back(miner["Cost"].get<double>());
            _minerProfits.push_back(miner["Profit"].get<double>());
        }
        _minerCostGrowth = miners["CostMultiplier"].get<double>();
        _minerProfitGrowth = miners["ProfitMultiplier"].get<double>();
        const Json pickaxe = Json::parse(ShippedBalanceText("pickaxe"));
        _pickaxeCost = pickaxe["Cost"].get<double>();
        _pickaxeCostGrowth = pickaxe["CostMultiplier"].get<double>();
        _pickaxeProfit = pickaxe["Profit"].get<double>();
        const Json boosts = Json::parse(ShippedBalanceText("boosts"));
        _minerBoost = Bonus("equipment", "Respirator") * Bonus("boosts", "MinersForce") *
                      Bonus("boosts", "MinersForceLegendary") *
                      Bonus("production", "AdditionalMine") *
                      (1.0 + Bonus("boosts", "MinersSpeed"));
        // The helmet is averaged over two taps: a bonus of 2 would contribute (1 + 2) / 2 = 1.5.
        // The last TapForTimes step is taken as if it were always reached.
        _tapBoost = Bonus("equipment", "Gloves") * Bonus("boosts", "TapForce") *
                    Bonus("boosts", "TapForceLegendary") * Bonus("production", "OxygenCylinders") *
                    boosts["TimerBonusMultiplier"].get<double>() *
                    boosts["TapForTimes"].back()["Multiplier"].get<double>() *
                    // The helmet doubles every other tap.
                    (1.0 + Bonus("equipment", "Helmet")) / 2.0;
        // The auto-tap bonus sits in the denominator, so a smaller one means more taps: a bonus of
        // 1 would give 10 + 50 = 60 a second.
        _tapsPerSecond = 10.0 + 1.0 / (0.02 * Bonus("boosts", "AutoTaps"));
        _levels.assign(_minerCosts.size(), 0);
        // The clock must not start at zero: SecondsBetween treats that as no clock and counts only
        // play time, so hours away would be lost.
        _document.System.LocalTime = 1'800'000'000;
        // Matches the starting value of _pickaxe, because the document is read as the first save
        // before Write has run.
        _document.Pickaxe.Level = 1;
    }

    // Refers to the live document, which the next Play or Away changes. A caller that needs an
    // earlier state must copy it.
    const PlayerDocument& Document() const { return _document; }

    // One second of play, or `seconds` away from the game.
    void Play(std::int64_t second) {
        // Read before anything is bought, so levels bought in this second pay only from the next
        // one.
        const double income = Income();
        // Level 1 taps for the boost alone, since the power is then zero. With a profit of 1.5,
        // level 3 taps for 2.25 times the boost.
        const double perTap = std::pow(_pickaxeProfit, _pickaxe - 1) * _tapBoost;
        Gain(income * _minerBoost + _tapsPerSecond * perTap);
        // The cast drops any fraction each second, while the gold above is paid for the fractional
        // rate.
        _document.Statistic.Taps += static_cast<std::int64_t>(_tapsPerSecond);
        _document.Statistic.PlayTime += 1;
        _maxPerSecond = std::max(_maxPerSecond, income * _minerBoost);
        // perTap is an average over helmet and plain taps, so the record takes twice that. With a
        // helmet bonus of 2 the average factor is 1.5, and doubling it to 3 covers the helmet
        // tap's 2.
        _maxPerTap = std::max(_maxPerTap, perTap * 2.0);
        if (second % 60 == 0) {
            // Adds 540 seconds of boosted miner income every minute, on top of the 60 seconds
            // played.
            Gain(180 * 3 * income * _minerBoost);
            _gems += 5;
            _document.Statistic.CompletedQuests += 1;
            _document.Statistic.ActivatedBoosts += 1;
            _document.Statistic.ActivatedEquipments += 1;
            _document.Statistic.CatchGolds += 3;
        }
        // Every fifth minute also meets the condition above and so brings 10 gems in all. The
        // first five minutes give 30, and the first pack is bought at second 540, when the count
        // reaches 50.
        if (second % 300 == 0) {
            _gems += 5;
        }
        while (_gems >= 50) {
            _gems -= 50;
            Gain(28800 * income * _minerBoost);
        }
        // Spending follows all gains of the second, and Write follows spending, so the document
        // shows a balance and levels that belong together.
        Spend();
        _document.System.LocalTime += 1;
        Write();
    }

    // Leaves PlayTime alone, so only the clock shows the absence. An hour away pays 7200 seconds
    // of boosted miner income and no taps; the gold is first spent in the next Play.
    void Away(std::int64_t seconds) {
        Gain(static_cast<double>(seconds) * Income() * _minerBoost * 2.0);
        _document.System.LocalTime += seconds;
        Write();
    }

private:
    // Miner income per second before boosts. A profit of 10 with growth 1.1 pays 12.1 at level 3.
    double Income() const {
        double income = 0.0;
        for (std::size_t i = 0; i < _levels.size(); ++i) {
            // Level 0 means not bought. Without this check the power of -1 would let such a miner
            // pay.
            if (_levels[i] > 0) {
                income += _minerProfits[i] * std::pow(_minerProfitGrowth, _levels[i] - 1);
            }
        }
        return income;
    }

    // Raises the balance and the lifetime total together. Spend lowers only the balance, so the
    // total never falls below it.
    void Gain(double gold) {
        _gold += gold;
        _mined += gold;
    }

    // Buys the cheapest next level again and again until it is out of reach. The cap bounds one
    // call; what is still affordable waits for the next second.
    void Spend() {
        for (int bought = 0; bought < 1000; ++bought) {
            double cheapest = _pickaxeCost * std::pow(_pickaxeCostGrowth, _pickaxe);
            // -1 stands for the pickaxe, which also wins a tie because a miner must be strictly
            // cheaper.
            int which = -1;
            for (std::size_t i = 0; i < _levels.size(); ++i) {
                const double price = _minerCosts[i] * std::pow(_minerCostGrowth, _levels[i]);
                if (price < cheapest) {
                    cheapest = price;
                    which = static_cast<int>(i);
                }
            }
            // Everything else costs at least as much, so nothing more can be bought.
            if (cheapest > _gold) {
                return;
            }
            _gold -= cheapest;
            (which < 0 ? _pickaxe : _levels[which]) += 1;
        }
    }

    // Copies the running totals into the document. The clock, taps, play time and quest counters
    // are not touched here, as Play and Away change them in the document directly.
    void Write() {
        _document.Resources.Gold = Big(_gold);
        _document.Resources.Gem = _gems;
        _document.Pickaxe.Level = _pickaxe;
        // Rebuilt from empty, or each call would append another set of miners. Miners at level 0
        // are kept, so positions match the balance file.
        _document.Miners.clear();
        for (const int level : _levels) {
            _document.Miners.push_back({level});
        }
        _document.Statistic.TotalMinedGold = Big(_mined);
        _document.Statistic.MaxMinedPerSecond = Big(_maxPerSecond);
        _document.Statistic.MaxMinedPerTap = Big(_maxPerTap);
    }

    std::vector<double> _minerCosts;
    std::vector<double> _minerProfits;
    double _minerCostGrowth = 1.0;
    double _minerProfitGrowth = 1.0;
    double _pickaxeCost = 1.0;
    double _pickaxeCostGrowth = 1.0;
    double _pickaxeProfit = 1.0;
    double _minerBoost = 1.0;
    double _tapBoost = 1.0;
    double _tapsPerSecond = 1.0;
    std::vector<int> _levels;
    int _pickaxe = 1;
    int _gems = 0;
    double _gold = 0.0;
    double _mined = 0.0;
    double _maxPerSecond = 0.0;
    double _maxPerTap = 0.0;
    PlayerDocument _document;
};

class ProgressBoundTest : public ::testing::Test {
protected:
    // Built from the same shipped balance the session reads, so the simulated play and the bound
    // follow balance changes together.
    const ProgressBound _bound{GameBalance::Shipped()};
};

TEST_F(ProgressBoundTest, TwelveHoursOfTheHardestHonestPlayAreNeverFlagged) {
    HonestSession session;
    PlayerDocument saved = session.Document();  // the first save, at the account's creation
    int saves = 0;
    for (std::int64_t second = 1; second <= 12 * 3600; ++second) {
        session.Play(second);
        if (second % (3 * 3600) == 0) {
            // Comes before the save, so that one save spans the 30 seconds played and the hour
            // away: 3630 seconds by the clock, 30 by play time.
            session.Away(3600);
        }
        // A save every 30 s of play, and at each return.
        if (second % 30 == 0 || second % (3 * 3600) == 0) {
            const PlayerDocument& now = session.Document();
            const auto exceeded =
                _bound.Exceeded(saved, now, ProgressBound::SecondsBetween(saved, now));
            ASSERT_FALSE(exceeded) << "second " << second << ": " << *exceeded;
            // A copy, because `now` refers to the live document. Each save is therefore judged
            // against the one before it, not against the start.
            saved = now;
            ++saves;
        }
    }
    // The session really grew: gold in the billions, many levels, many saves.
    EXPECT_GT(saved.Statistic.TotalMinedGold.Exponent, 9);
    EXPECT_GT(saved.Pickaxe.Level, 20);
    // The three-hour marks are multiples of 30 and add no extra saves: 43200 / 30 = 1440.
    EXPECT_EQ(saves, 12 * 120);
}

TEST_F(ProgressBoundTest, JumpsFarBeyondTheBoundAreFlaggedByTheirFields) {
    HonestSession session;
    for (std::int64_t second = 1; second <= 1800; ++second) {
        session.Play(second);
    }
    // Copied, since the session plays on for the 30 seconds that form the judged interval.
    const PlayerDocument before = session.Document();
    for (std::int64_t second = 1801; second <= 1830; ++second) {
        session.Play(second);
    }
    const PlayerDocument honest = session.Document();
    const std::int64_t seconds = ProgressBound::SecondsBetween(before, honest);
    ASSERT_EQ(seconds, 30);
    // The honest interval must pass first; otherwise a flag below could not be put down to the
    // changed field.
    ASSERT_FALSE(_bound.Exceeded(before, honest, seconds));
    // A base-ten logarithm, so adding 6 in the cases below means a million times the bound, and
    // adding 1 means ten times.
    const double gold = _bound.Log10Gold(before, honest, seconds);

    struct Case {
        const char* Field;
        std::function<void(PlayerDocument&)> Cheat;
    };
    const std::vector<Case> cases = {
        {"Resources.Gold", [&](PlayerDocument& d) { d.Resources.Gold = BigLog10(gold + 6.0); }},
        {"Statistic.TotalMinedGold",
         [&](PlayerDocument& d) { d.Statistic.TotalMinedGold = BigLog10(gold + 6.0); }},
        {"Resources.Gold",
         [](PlayerDocument& d) {
             // The exponent exceeds a signed 32-bit integer, and the amount is far beyond a
             // double, so the check must work on the exponent itself.
             d.Resources.Gold = {1.0, 4'000'000'000};
         }},
        {"Resources.Gem", [](PlayerDocument& d) { d.Resources.Gem = 1'000'000; }},
        {"Statistic.Taps", [](PlayerDocument& d) { d.Statistic.Taps += 1'000'000; }},
        {"Statistic.MaxMinedPerSecond",
         [&](PlayerDocument& d) {
             d.Statistic.MaxMinedPerSecond =
                 BigLog10(_bound.Log10IncomePerSecond(before, honest) + 1.0);
         }},
        {"Statistic.MaxMinedPerTap",
         [&](PlayerDocument& d) {
             d.Statistic.MaxMinedPerTap = BigLog10(_bound.Log10GoldPerTap(before, honest) + 1.0);
         }},
        {"Statistic.CompletedQuests",
         [](PlayerDocument& d) { d.Statistic.CompletedQuests += 5000; }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so exactly one field is out of bounds each time.
        PlayerDocument cheated = honest;
        c.Cheat(cheated);
        const auto exceeded = _bound.Exceeded(before, cheated, seconds);
        ASSERT_TRUE(exceeded) << c.Field;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the field name and may go on with details.
        EXPECT_EQ(exceeded->rfind(c.Field, 0), 0u) << *exceeded;
    }
}

TEST_F(ProgressBoundTest, TheTimeBetweenIsTheLongerOfClockAndPlayAndNeverNegative) {
    PlayerDocument before;
    PlayerDocument after;
    struct Case {
        std::int64_t ClockBefore, ClockAfter, PlayedBefore, PlayedAfter, Seconds;
    };
    // In the first row the clock gives 600 and play 30, so 600 wins; in the second the clock gives
    // 30 and play 3900. The last row's difference overflows 64 bits, and the expected answer is a
    // cap of 100 years of 365 days.
    for (const Case& c : std::vector<Case>{
             {1000, 1600, 0, 30, 600},       // time away counts
             {1000, 1030, 100, 4000, 3900},  // a driven game's virtual time runs ahead
             {5000, 1000, 10, 5, 0},         // clocks going back give nothing
             {0, 1'800'000'000, 0, 30, 30},  // no clock before: only the play time
             {INT64_MIN, INT64_MAX, 0, 0, 100LL * 365 * 24 * 3600},
         }) {
        before.System.LocalTime = c.ClockBefore;
        after.System.LocalTime = c.ClockAfter;
        before.Statistic.PlayTime = c.PlayedBefore;
        after.Statistic.PlayTime = c.PlayedAfter;
        EXPECT_EQ(ProgressBound::SecondsBetween(before, after), c.Seconds) << c.ClockAfter;
    }
}

TEST_F(ProgressBoundTest, DocumentsInTheOlderFormAreNotJudged) {
    PlayerDocument before;
    before.Game.Gold = "1.5E+25";  // moved to Resources by the next save
    PlayerDocument after;
    after.Resources.Gold = {1.5, 25};
    EXPECT_FALSE(_bound.Exceeded(before, after, 30));
    // The same jump from nothing to 1.5e25 is now flagged, which shows that the old field alone
    // held back the verdict.
    before.Game.Gold.reset();
    EXPECT_TRUE(_bound.Exceeded(before, after, 30));
}

TEST(GameBalanceTest, AMissingFieldNamesItsFile) {
    // Replaces only the pickaxe text and passes the other files through. The literal has static
    // storage, so the returned view stays valid after the call.
    const auto without = [](std::string_view name) -> std::string_view {
        return name == "pickaxe" ? std::string_view(R"({"Cost": 10})") : ShippedBalanceText(name);
    };
    try {
        GameBalance::Read(without);
        FAIL() << "read a pickaxe without its profit";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("pickaxe.json"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace deepvein::backend
