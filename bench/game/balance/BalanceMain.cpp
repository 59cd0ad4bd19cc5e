// Plays a session of the simple player and writes its curve: minute, gold per second, miners'
// income, pickaxe level and kinds hired, as CSV; then the unlock times on the standard output.
//
//     deepvein_balance [hours] [curve.csv]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/game/balance/BalanceSim.h"
#include "engine/assets/TextAssets.h"

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 12.0;
    const std::string csv = argc > 2 ? argv[2] : "balance.csv";
    const auto result =
        deepvein::balance::Run(hours, deepvein::engine::TextAssets::DefaultRoot().string());
    std::ofstream out(csv);
    out << "minutes,gold_per_second,miners_per_second,pickaxe_level,kinds\n";
    for (const auto& s : result.samples) {
        out << s.seconds / 60.0 << ',' << s.goldPerSecond << ',' << s.minersPerSecond << ','
            << s.pickaxeLevel << ',' << s.kinds << '\n';
    }
    std::printf("ticks %lld, purchases %lld\n", static_cast<long long>(result.ticks),
                static_cast<long long>(result.purchases));
    for (std::size_t i = 0; i < result.unlockSeconds.size(); ++i) {
        std::printf("miner %2zu hired at %8.1f min\n", i + 1, result.unlockSeconds[i] / 60.0);
    }
    if (!result.samples.empty()) {
        const auto& last = result.samples.back();
        std::printf("end: %.3g gold/s, pickaxe %d, %d kinds\n", last.goldPerSecond,
                    last.pickaxeLevel, last.kinds);
    }
    return 0;
}
