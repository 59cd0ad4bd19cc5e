// Leaderboard reads from the shared Redis boards, in process (no HTTP), beside a bare ZRANK on
// the same connection pool: what a page costs the server over one Redis round trip. Needs a
// running redis-server named by DEEPVEIN_BENCH_REDIS (e.g. redis://127.0.0.1:6379); its keys
// under the prefix "bench-boards" are replaced.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "bench/server/RandomEntry.h"
#include "server/leaderboard/RedisLeaderboards.h"

namespace deepvein::backend {
namespace {

constexpr std::size_t kPlayers = 50'000;

struct Boards {
    std::unique_ptr<RedisClient> Redis;
    std::unique_ptr<RedisLeaderboards> Leaderboards;
    std::string Caller;
};

// Null without DEEPVEIN_BENCH_REDIS.
Boards* Filled() {
    static Boards* boards = []() -> Boards* {
        const char* url = std::getenv("DEEPVEIN_BENCH_REDIS");
        if (url == nullptr) {
            return nullptr;
        }
        RedisAddress address = ParseRedisUrl(url);
        address.KeyPrefix = "bench-boards:";
        auto* made = new Boards{std::make_unique<RedisClient>(address), nullptr, {}};
        made->Leaderboards = std::make_unique<RedisLeaderboards>(*made->Redis);
        made->Leaderboards->Rebuild([](const auto& take) {
            std::mt19937_64 random(42);
            for (std::size_t i = 0; i < kPlayers; ++i) {
                take(bench::RandomEntry(i, random));
            }
        });
        made->Caller = "uid-" + std::to_string(std::mt19937_64(42)());
        return made;
    }();
    return boards;
}

void RedisPage(benchmark::State& state) {
    Boards* boards = Filled();
    if (boards == nullptr) {
        state.SkipWithError("set DEEPVEIN_BENCH_REDIS to a redis:// URL");
        return;
    }
    const auto limit = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(boards->Leaderboards->Page(1, limit, boards->Caller));
    }
}
// 100: the best hundred (rows kept between reads) and the rank; 1: the rank and the best row.
BENCHMARK(RedisPage)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

// A save as most are: three statistics grown, the rest as they were; 0: a player in the middle
// of the board, 1: one among the best, so each save changes the shown rows.
void RedisUpsert(benchmark::State& state) {
    Boards* boards = Filled();
    if (boards == nullptr) {
        state.SkipWithError("set DEEPVEIN_BENCH_REDIS to a redis:// URL");
        return;
    }
    LeaderboardEntry entry;
    entry.Uid = "saver-" + std::to_string(state.range(0));
    entry.PlayerName = "Saver";
    for (auto& key : entry.Keys) {
        key = {state.range(0) == 0 ? 50'000 : 1'000'000, 5.0};
    }
    for (auto _ : state) {
        ++entry.Sequence;
        for (const std::size_t grown : {0, 1, 9}) {
            ++entry.Keys[grown].Primary;
        }
        boards->Leaderboards->Upsert(entry);
    }
}
BENCHMARK(RedisUpsert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One round trip of the same pool, for the ratio.
void RedisBareCommand(benchmark::State& state) {
    Boards* boards = Filled();
    if (boards == nullptr) {
        state.SkipWithError("set DEEPVEIN_BENCH_REDIS to a redis:// URL");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(boards->Redis->Run({"ZCARD", "bench-boards:lb:v2:board:1"}));
    }
}
BENCHMARK(RedisBareCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein::backend
