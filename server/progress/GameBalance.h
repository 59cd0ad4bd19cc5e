#pragma once

// What the game's balance allows at most: the figures the plausibility bound needs, read from
// the catalogue files. Every multiplier is the product of all that can run at once, so the
// bound stays above anything an honest player can reach.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::backend {

struct GameBalance {
    // Base gold per second of each miner kind, in the miners' order, and the growth per level.
    std::vector<double> MinerProfits;
    double MinerProfitMultiplier = 1.0;
    int MinerDefaultLevel = 0;
    // Growth per level of the gold per tap (level 1 gives 1), and a new player's level.
    double PickaxeProfit = 1.0;
    int PickaxeDefaultLevel = 1;
    // Every miner multiplier running at once, the extra payouts of the speed boost included.
    double MinerBoost = 1.0;
    // Every tap multiplier running at once, the helmet's double included.
    double TapBoost = 1.0;
    // A finger's fastest tapping plus the auto taps.
    double TapsPerSecond = 1.0;
    // Seconds of the miners' income one second of play can bring: the mining itself, the
    // offline reward's advertisement, gold bought with advertisements and with the gems they give,
    // quest rewards.
    double IncomeSecondsPerSecond = 1.0;
    // The most seconds of income one gem buys, and the gems one second of play can bring.
    double IncomeSecondsPerGem = 0.0;
    double GemsPerSecond = 0.0;
    // The one-time bonuses' gems, all of them.
    double OneTimeGems = 0.0;

    // From the catalogue files by name ("miners" for miners.json); throws std::runtime_error
    // naming the file and field when one is missing or malformed.
    static GameBalance Read(const std::function<std::string_view(std::string_view)>& file);
    // The balance built into the server.
    static const GameBalance& Shipped();
};

}  // namespace deepvein::backend
