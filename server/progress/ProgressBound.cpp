/*
 * Judges whether a save could follow from the one before it in the time between them.
 * SecondsBetween derives that time from two documents, and Exceeded takes it, adds slack and
 * checks gold, gems, records and counters against the rates in the balance. Gold is handled as
 * log10 throughout, since its exponents may lie far outside a double's range: a product becomes a
 * sum, and LogAdd does the adding. The result names the fields that went too far, or is empty.
 */
#include "server/progress/ProgressBound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace deepvein::backend {
namespace {

// The logarithm of zero: adding a finite logarithm leaves it as it is, and any real amount
// compares greater.
constexpr double kNothing = -std::numeric_limits<double>::infinity();
// Clocks, rounding and a save on its way while the next is built.
constexpr double kSlackSeconds = 120.0;
// Counted events (taps, caught gold, quests...) a save may carry beyond the rate.
constexpr double kSlackCount = 100.0;

double Log10Of(const BigDoubleStruct& value) {
    // Written as a negation so that NaN is caught along with zero and negative mantissas. A
    // mantissa of 2.5 with exponent 6 gives about 6.398.
    if (!(value.Mantissa > 0.0)) {
        return kNothing;
    }
    return std::log10(value.Mantissa) + static_cast<double>(value.Exponent);
}

// log10(10^a + 10^b) without leaving the logarithms.
double LogAdd(double a, double b) {
    // With the larger one first, the power below is at most 1 and cannot overflow. LogAdd(3, 3) is
    // 3 + log10(2), about 3.301, for 1000 + 1000 = 2000.
    if (a < b) {
        std::swap(a, b);
    }
    // Also covers both being kNothing, where b - a would be NaN.
    if (b == kNothing) {
        return a;
    }
    return a + std::log10(1.0 + std::pow(10.0, b - a));
}

// A list shorter than the balance's miners is allowed: the absent ones count at the fallback
// level.
int Level(const std::vector<protocol::MinerSync>& miners, std::size_t index, int fallback) {
    return index < miners.size() ? miners[index].Level : fallback;
}

struct Exceeding {
    std::string Fields;
    void Add(const char* field) { Fields += Fields.empty() ? field : std::string(", ") + field; }
};

}  // namespace

double ProgressBound::Log10IncomePerSecond(const protocol::PlayerDocument& before,
                                           const protocol::PlayerDocument& after) const {
    const double growth = std::log10(_balance.MinerProfitMultiplier);
    double income = kNothing;
    for (std::size_t i = 0; i < _balance.MinerProfits.size(); ++i) {
        // The higher level of the two saves counts for the whole time, as if an upgrade had been
        // bought at the start.
        const int level = std::max(Level(before.Miners, i, _balance.MinerDefaultLevel),
                                   Level(after.Miners, i, _balance.MinerDefaultLevel));
        // A miner below level 1 earns nothing, and a profit of 0 or less has no usable logarithm.
        if (level < 1 || !(_balance.MinerProfits[i] > 0.0)) {
            continue;
        }
        // A profit of 4 growing by 2 per level gives 4 * 2 * 2 = 16 at level 3, added here as
        // 0.602 + 2 * 0.301 = 1.204.
        income = LogAdd(
            income, std::log10(_balance.MinerProfits[i]) + static_cast<double>(level - 1) * growth);
    }
    return income + std::log10(_balance.MinerBoost);
}

double ProgressBound::Log10GoldPerTap(const protocol::PlayerDocument& before,
                                      const protocol::PlayerDocument& after) const {
    // A saved level of 0 stands for a new player's level; the 1 in the maximum below keeps the
    // exponent from going negative.
    auto level = [this](int saved) { return saved == 0 ? _balance.PickaxeDefaultLevel : saved; };
    const int pickaxe = std::max({level(before.Pickaxe.Level), level(after.Pickaxe.Level), 1});
    return static_cast<double>(pickaxe - 1) * std::log10(_balance.PickaxeProfit) +
           std::log10(_balance.TapBoost);
}

double ProgressBound::Log10Gold(const protocol::PlayerDocument& before,
                                const protocol::PlayerDocument& after, std::int64_t seconds) const {
    // A negative time counts as 0, so at least the slack remains and the logarithms below get a
    // positive time.
    const double time = static_cast<double>(std::max<std::int64_t>(seconds, 0)) + kSlackSeconds;
    const double income = Log10IncomePerSecond(before, after);
    const double taps = std::log10(_balance.TapsPerSecond * time) + Log10GoldPerTap(before, after);
    // Gems held before, earned meanwhile and the one-time bonuses, all spent on gold.
    const double gems =
        std::max(0, before.Resources.Gem) + _balance.GemsPerSecond * time + _balance.OneTimeGems;
    // Gems are turned into seconds of income here, so one multiplication by the income covers
    // mining and purchases alike.
    const double incomeSeconds =
        _balance.IncomeSecondsPerSecond * time + _balance.IncomeSecondsPerGem * gems;
    return LogAdd(income + std::log10(incomeSeconds), taps);
}

std::int64_t ProgressBound::SecondsBetween(const protocol::PlayerDocument& before,
                                           const protocol::PlayerDocument& after) {
    // In doubles: a document stored before today's checks may hold any 64-bit clock.
    // A clock of 0 is none: it gives no time.
    const bool clocks = before.System.LocalTime != 0 && after.System.LocalTime != 0;
    const double clock = clocks ? static_cast<double>(after.System.LocalTime) -
                                      static_cast<double>(before.System.LocalTime)
                                : 0.0;
    const double played = static_cast<double>(after.Statistic.PlayTime) -
                          static_cast<double>(std::max<std::int64_t>(before.Statistic.PlayTime, 0));
    // Either measure may fall short, so the longer counts: 300 s by the clock and 500 s of play
    // give 500. If both run backwards, the clamp gives 0.
    const double longest = std::max(clock, played);
    constexpr double kCentury = 100.0 * 365 * 24 * 3600;
    return static_cast<std::int64_t>(std::clamp(longest, 0.0, kCentury));
}

std::optional<std::string> ProgressBound::Exceeded(const protocol::PlayerDocument& before,
                                                   const protocol::PlayerDocument& after,
                                                   std::int64_t seconds) const {
    // An earlier save that still holds gold or gems under Game is not judged, because the bounds
    // below start from Resources alone.
    const bool olderForm =
        (before.Game.Gold && !before.Game.Gold->empty() && *before.Game.Gold != "0") ||
        before.Game.Gem != 0;
    if (olderForm) {
        return std::nullopt;
    }
    const double time = static_cast<double>(std::max<std::int64_t>(seconds, 0)) + kSlackSeconds;
    const double gold = Log10Gold(before, after, seconds);
    // A tenth of a percent over, so rounding in the game's big numbers never counts.
    constexpr double kRounding = 0.0005;
    Exceeding exceeding;
    // A value must pass the bound and also have risen, so an amount already too high in the
    // earlier save is not reported again while it stays or falls.
    auto beyond = [&](const BigDoubleStruct& was, const BigDoubleStruct& is, double bound) {
        return Log10Of(is) > bound + kRounding && Log10Of(is) > Log10Of(was) + kRounding;
    };
    if (beyond(before.Resources.Gold, after.Resources.Gold,
               LogAdd(Log10Of(before.Resources.Gold), gold))) {
        exceeding.Add("Resources.Gold");
    }
    // With 50 gems before, 1 gem a second, 60 s and 200 one-time gems: 50 + 180 + 200 + 100 = 530
    // are allowed.
    const double gems = std::max(0, before.Resources.Gem) + _balance.GemsPerSecond * time +
                        _balance.OneTimeGems + kSlackCount;
    if (after.Resources.Gem > gems) {
        exceeding.Add("Resources.Gem");
    }
    const protocol::StatisticSync& was = before.Statistic;
    const protocol::StatisticSync& is = after.Statistic;
    if (beyond(was.TotalMinedGold, is.TotalMinedGold, LogAdd(Log10Of(was.TotalMinedGold), gold))) {
        exceeding.Add("Statistic.TotalMinedGold");
    }
    // A record is held against the present rate, not added to the old value; an older, higher
    // record passes because it has not risen.
    if (beyond(was.MaxMinedPerSecond, is.MaxMinedPerSecond, Log10IncomePerSecond(before, after))) {
        exceeding.Add("Statistic.MaxMinedPerSecond");
    }
    if (beyond(was.MaxMinedPerTap, is.MaxMinedPerTap, Log10GoldPerTap(before, after))) {
        exceeding.Add("Statistic.MaxMinedPerTap");
    }
    // Bounds the increase, not the total: at 1 per second, 60 s allow 180 + 100 = 280 more.
    // Subtracting as doubles avoids 64-bit overflow, and a negative earlier count is taken as 0.
    auto counted = [&](std::int64_t from, std::int64_t to, double perSecond, const char* field) {
        if (static_cast<double>(to) - static_cast<double>(std::max<std::int64_t>(from, 0)) >
            perSecond * time + kSlackCount) {
            exceeding.Add(field);
        }
    };
    counted(was.Taps, is.Taps, _balance.TapsPerSecond, "Statistic.Taps");
    // Each of these takes at least a second of play.
    counted(was.CatchGolds, is.CatchGolds, 1.0, "Statistic.CatchGolds");
    counted(was.CompletedQuests, is.CompletedQuests, 1.0, "Statistic.CompletedQuests");
    counted(was.ActivatedBoosts, is.ActivatedBoosts, 1.0, "Statistic.ActivatedBoosts");
    counted(was.ActivatedEquipments, is.ActivatedEquipments, 1.0, "Statistic.ActivatedEquipments");
    counted(was.ActivatedTimerBonus, is.ActivatedTimerBonus, 1.0, "Statistic.ActivatedTimerBonus");
    if (exceeding.Fields.empty()) {
        return std::nullopt;
    }
    // Gives the time without the slack, so the figure is smaller than the time the bounds used.
    return exceeding.Fields + ": beyond what " +
           std::to_string(std::max<std::int64_t>(seconds, 0)) +
           " s since the previous save can give";
}

}  // namespace deepvein::backend
