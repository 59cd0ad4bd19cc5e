// What a leaderboard costs the main thread once the store's answer is in: ordering the hundred
// best and the player's own row, and building the popup's rows.

#include <benchmark/benchmark.h>

#include "bench/game/support/OfflineGameServices.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/startup/GameScene.h"
#include "game/statistics/LeadersList.h"
#include "game/statistics/PopupLeaders.h"

namespace deepvein {
namespace {

// The hundred best by taps, as the backend answers them (best first).
protocol::LeaderboardResult Answer() {
    protocol::LeaderboardResult answer;
    for (int i = 0; i < 100; ++i) {
        protocol::LeaderboardRow row;
        row.AuthUID = "uid" + std::to_string(i);
        row.PlayerName = "Player " + std::to_string(i);
        row.Statistic.Taps = 100000 - i * 7;
        answer.Rows.push_back(row);
    }
    answer.OwnRank = 5000;
    return answer;
}

void BM_LeadersListBuild(benchmark::State& state) {
    const protocol::LeaderboardResult answer = Answer();
    StatisticValue mine;
    mine.Type = EnumStatistics::Taps;
    mine.Counter = 99500;
    const LeadersList::Player player{"me", "Me", mine};
    for (auto _ : state) {
        benchmark::DoNotOptimize(LeadersList::Build(answer, player, 100));
    }
}
BENCHMARK(BM_LeadersListBuild);

// Opening the popup, taking the answer (101 rows) and closing it again, with the frame that
// removes it.
void BM_LeadersPopupRows(benchmark::State& state) {
    OfflineGameServices services;
    services.engine.GetScene().Load(
        [&services](engine::Scene& scene) { GameScene::Build(scene, services.Services()); });
    services.engine.Frame(1.0 / 60);
    const protocol::LeaderboardResult answer = Answer();
    PopupFactory& factory = *PopupFactory::Instance();
    for (auto _ : state) {
        auto& popup = factory.Open<PopupLeaders>();
        popup.Initialize(factory, EnumStatistics::Taps);
        popup.StopAllRoutines();  // the offline store's empty answer would add a row
        popup.QuerySnapshot(answer);
        popup.GetNode().Destroy();
        services.engine.Frame(1.0 / 60);
    }
    services.engine.GetScene().Clear();
}
BENCHMARK(BM_LeadersPopupRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepvein
