// What a save costs the server before storage: bounded parse plus validation of a ~3 KB
// document, and reading one leaderboard key from it.

#include <benchmark/benchmark.h>

#include <string>

#include "protocol/LeaderboardKey.h"
#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"
#include "protocol/PlayerDocumentSchemaScan.h"

namespace deepvein::protocol {
namespace {

// Every benchmark here starts from this one document, so their times can be set against each
// other. The sixty miners carry 0, 7, 14 up to 413, which mixes numbers of one, two and three
// digits.
PlayerDocument TypicalDocument() {
    PlayerDocument d;
    d.System.PlayerName = "Player-AB12CD34";
    d.System.AuthUID = "b7f3c0d2e9a14f6b8c5d7e1f2a3b4c5d";
    d.System.Email = "miner@example.com";
    d.System.Version = "1.4.2";
    d.System.Identifier = "com.deepvein.game";
    d.System.LastGameTime = {1714566600, 250'000'000};
    d.Resources.Gold = {3.25, 41};
    for (int i = 0; i < 60; ++i) {
        d.Miners.push_back({i * 7});
    }
    d.Statistic.TotalMinedGold = {9.75, 120};
    d.Statistic.Taps = 123456789;
    return d;
}

// Encoding happens once before the loop, so the time covers only the work from raw text to checked
// result.
void BM_ParseAndValidateText(benchmark::State& state) {
    const std::string text = EncodePlayerDocument(TypicalDocument()).dump();
    for (auto _ : state) {
        auto parsed = ParsePlayerDocumentText(text);
        benchmark::DoNotOptimize(parsed);
    }
    // Iterations times text size lets the library report bytes per second; the product is
    // unsigned, hence the cast to the signed type the call takes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["doc_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndValidateText);

// The bulk import's one pass over the same text, building no tree.
void BM_ScanPlainText(benchmark::State& state) {
    // Same text as BM_ParseAndValidateText, so the two byte rates compare directly.
    const std::string text = EncodePlayerDocument(TypicalDocument()).dump();
    for (auto _ : state) {
        auto scanned = ScanPlainPlayerDocument(text);
        benchmark::DoNotOptimize(scanned);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanPlainText);

// Baseline: the library's own parse with no limits or checks.
void BM_UnboundedParseOnly(benchmark::State& state) {
    // The time per iteration is the figure to compare, as no byte rate is set; the gap to
    // BM_ParseAndValidateText is what the limits and checks add.
    const std::string text = EncodePlayerDocument(TypicalDocument()).dump();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_UnboundedParseOnly);

// The tree is built outside the loop, leaving the parse out of the figure.
void BM_ValidateParsed(benchmark::State& state) {
    const nlohmann::json document = EncodePlayerDocument(TypicalDocument());
    for (auto _ : state) {
        auto valid = ValidatePlayerDocument(document);
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_ValidateParsed);

// Reads from a finished tree, so neither parsing nor validation is counted. The statistic asked
// for is one that TypicalDocument fills in.
void BM_LeaderboardKeyOfJson(benchmark::State& state) {
    const nlohmann::json document = EncodePlayerDocument(TypicalDocument());
    for (auto _ : state) {
        auto key = LeaderboardKeyOf(document, LeaderboardStatistic::TotalMinedGold);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_LeaderboardKeyOfJson);

}  // namespace
}  // namespace deepvein::protocol
