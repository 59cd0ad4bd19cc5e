// Plays a session of the keen player and writes its curve: minute, gold earned per second over
// that minute, the miners' income, one tap's gold, pickaxe level and kinds hired, as CSV; then
// the unlock times, what it took and the wall-clock time on the standard output.
//
//     deepvein_balance [hours] [curve.csv] [assets folder]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/game/balance/BalanceSim.h"
#include "engine/assets/TextAssets.h"

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 12.0;
    const std::string csv = argc > 2 ? argv[2] : "balance.csv";
    const auto start = std::chrono::steady_clock::now();
    const auto result = deepvein::balance::Run(
        hours,
        argc > 3 ? std::string(argv[3]) : deepvein::engine::TextAssets::DefaultRoot().string());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::ofstream out(csv);
    out << "minutes,gold_per_second,miners_per_second,tap_gold,pickaxe_level,kinds\n";
    for (const auto& s : result.samples) {
        out << s.seconds / 60.0 << ',' << s.goldPerSecond << ',' << s.minersPerSecond << ','
            << s.tapGold << ',' << s.pickaxeLevel << ',' << s.kinds << '\n';
    }
    std::printf(
        "ticks %lld, purchases %lld, boosts %lld, equipment %lld, bonuses %lld, "
        "quests %lld, %.1f s\n",
        static_cast<long long>(result.ticks), static_cast<long long>(result.purchases),
        static_cast<long long>(result.boosts), static_cast<long long>(result.equipmentGrants),
        static_cast<long long>(result.bonusesCaught), static_cast<long long>(result.quests),
        took.count());
    for (std::size_t i = 0; i < result.unlockSeconds.size(); ++i) {
        if (result.unlockSeconds[i] < 0.0) {
            std::printf("miner %2zu not hired\n", i + 1);
        } else {
            std::printf("miner %2zu hired at %8.1f min\n", i + 1, result.unlockSeconds[i] / 60.0);
        }
    }
    if (!result.samples.empty()) {
        const auto& last = result.samples.back();
        std::printf("end: %.3g gold/s, pickaxe %d, %d kinds\n", last.goldPerSecond,
                    last.pickaxeLevel, last.kinds);
    }
    return 0;
}
