// Leaderboard answers from the in-memory index at a million players: the best 100 of a counter
// and of a big-number statistic, one player's rank, the answer's text as the query route makes
// it, and what reading that text costs a client (nlohmann's tree, its SAX reader, the speed
// runs' JsonScan).

#include <benchmark/benchmark.h>

#include <random>

#include "bench/server/RandomEntry.h"
#include "bench/server/speed/JsonScan.h"
#include "protocol/LeaderboardResult.h"
#include "server/leaderboard/LeaderboardIndex.h"

namespace deepvein::backend {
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
            built->Upsert(bench::RandomEntry(i, random));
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
}  // namespace deepvein::backend

namespace deepvein::backend {
namespace {

std::string TopHundredAnswer() {
    const LeaderboardIndex& index = MillionPlayers();
    return LeaderboardAnswerJson(index.Page(1, 100, index.Top(1, 5000).back().Uid));
}

void AnswerText(benchmark::State& state) {
    const LeaderboardIndex& index = MillionPlayers();
    const std::string caller = index.Top(1, 5000).back().Uid;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LeaderboardAnswerJson(index.Page(1, 100, caller)));
    }
    state.counters["bytes"] = static_cast<double>(TopHundredAnswer().size());
}
BENCHMARK(AnswerText)->Unit(benchmark::kMicrosecond);

// The answer as a tree of rows, dumped: how the query route answered before row texts were kept.
void AnswerTree(benchmark::State& state) {
    const LeaderboardIndex& index = MillionPlayers();
    const std::string caller = index.Top(1, 5000).back().Uid;
    for (auto _ : state) {
        protocol::LeaderboardResult result;
        for (const LeaderboardEntry& entry : index.Top(1, 100)) {
            result.Rows.push_back(RowFromEntry(entry));
        }
        if (const auto rank = index.Rank(1, caller)) {
            result.OwnRank = static_cast<std::int64_t>(*rank);
        }
        benchmark::DoNotOptimize(protocol::EncodeLeaderboardResult(result).dump());
    }
}
BENCHMARK(AnswerTree)->Unit(benchmark::kMicrosecond);

void ReadNlohmannTree(benchmark::State& state) {
    const std::string text = TopHundredAnswer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            protocol::DecodeLeaderboardResult(nlohmann::json::parse(text)).Value().Rows.size());
    }
}
BENCHMARK(ReadNlohmannTree)->Unit(benchmark::kMicrosecond);

// Every value through nlohmann's SAX reader, no tree.
struct CountingSax : nlohmann::json_sax<nlohmann::json> {
    std::size_t values = 0;
    bool null() override { return ++values; }
    bool boolean(bool) override { return ++values; }
    bool number_integer(number_integer_t) override { return ++values; }
    bool number_unsigned(number_unsigned_t) override { return ++values; }
    bool number_float(number_float_t, const string_t&) override { return ++values; }
    bool string(string_t&) override { return ++values; }
    bool binary(binary_t&) override { return ++values; }
    bool start_object(std::size_t) override { return ++values; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return ++values; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

void ReadNlohmannSax(benchmark::State& state) {
    const std::string text = TopHundredAnswer();
    for (auto _ : state) {
        CountingSax sax;
        nlohmann::json::sax_parse(text, &sax);
        benchmark::DoNotOptimize(sax.values);
    }
}
BENCHMARK(ReadNlohmannSax)->Unit(benchmark::kMicrosecond);

void ReadJsonScan(benchmark::State& state) {
    const std::string text = TopHundredAnswer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::ScanLeaderboardAnswer(text)->Values);
    }
}
BENCHMARK(ReadJsonScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein::backend
