// Leaderboard answers from the in-memory index at a million players: the best 100 of a counter
// and of a big-number statistic, and one player's rank.

#include <benchmark/benchmark.h>

#include <random>

#include "server/leaderboard/LeaderboardIndex.h"

namespace deepvein::server {
namespace {

// The figures come from a Release build; a debug (sanitised) build only checks the bench runs.
#ifdef NDEBUG
constexpr std::size_t kPlayers = 1'000'000;
#else
constexpr std::size_t kPlayers = 20'000;
#endif

const LeaderboardIndex& MillionPlayers() {
    static const LeaderboardIndex* index = [] {
        auto* built = new LeaderboardIndex();
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i < kPlayers; ++i) {
            LeaderboardEntry entry;
            entry.Uid = "uid-" + std::to_string(random());
            entry.PlayerName = "Player-" + std::to_string(i);
            entry.Sequence = 1;
            for (std::size_t s = 0; s < kStatisticCount; ++s) {
                entry.Keys[s] = {static_cast<std::int64_t>(random() % 100'000),
                                 1.0 + static_cast<double>(random() % 9000) / 1000.0};
            }
            built->Upsert(entry);
        }
        return built;
    }();
    return *index;
}

void TopHundred(benchmark::State& state) {
    const LeaderboardIndex& index = MillionPlayers();
    const auto statistic = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Top(statistic, 100));
    }
}
// 1: Taps (a counter); 0: TotalMinedGold (a big number).
BENCHMARK(TopHundred)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void OwnRank(benchmark::State& state) {
    const LeaderboardIndex& index = MillionPlayers();
    const std::string uid = index.Top(1, 5000).back().Uid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.Rank(1, uid));
    }
}
BENCHMARK(OwnRank)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein::server
