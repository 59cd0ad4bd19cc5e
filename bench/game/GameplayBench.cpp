// The costs of the playable loop: one tap end to end, the miners' income recomputed, one fixed
// tick of the whole main screen, and the twelve-hour balance session.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/balance/BalanceSim.h"
#include "bench/game/support/OfflineGameServices.h"
#include "engine/app/Engine.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "framework/click/PointerClick.h"
#include "framework/values/Const.h"
#include "game/audio/GameSounds.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/core/Gold.h"
#include "game/core/LocalClock.h"
#include "game/miners/MinersFactory.h"
#include "game/startup/GameScene.h"

namespace deepvein {
namespace {

// The whole game started offline as a new player, every panel built, on a headless engine.
struct GameRig : OfflineGameServices {
    GameRig() {
        engine.GetScene().Load(
            [this](engine::Scene& scene) { GameScene::Build(scene, Services()); });
        for (int i = 0; i < 10; ++i) {
            engine.Frame(1.0 / 60);
        }
    }
    ~GameRig() { engine.GetScene().Clear(); }
};

// A press on the ore: the click event, the pick, the pickaxe's gold, the pooled text, the gold
// and its events.
void BM_Tap(benchmark::State& state) {
    GameRig rig;
    PointerClick& pointer = *PointerClick::Instance();
    const engine::Vec2 centre = pointer.GetNode().WorldRect().Center();
    for (auto _ : state) {
        pointer.OnPointerClick(centre);
    }
    benchmark::DoNotOptimize(Game::Instance()->Get<Gold>().Amount());
}
BENCHMARK(BM_Tap);

// MinedPerSecond for the thirty shipped kinds, every one hired.
void BM_MinedPerSecond(benchmark::State& state) {
    engine::Engine engine{GameEngineSettings()};
    engine::TextAssets assets{engine::TextAssets::DefaultRoot()};
    engine::Node& root = engine.GetScene().CreateRoot("Game");
    auto& clock = root.AddComponent<LocalClock>();
    auto& gold = root.AddComponent<Gold>("", nullptr);
    auto& miners = root.AddComponent<MinersFactory>(
        engine::ReadJsonRecord<MinersCatalogue>(assets.Load("data/miners.json")),
        MinersFactory::Clips{});
    miners.Initialize(std::vector<protocol::MinerSync>(miners.Catalogue().Miners.size(), {25}));
    miners.PostInitialize(gold, clock);
    Miner& first = *miners.Miners().front();
    for (auto _ : state) {
        first.Add(0);  // a level-up: the sum is recomputed over every miner
    }
    state.counters["miners"] = static_cast<double>(miners.Miners().size());
    benchmark::DoNotOptimize(miners.MinedPerSecond());
    engine.GetScene().Clear();
}
BENCHMARK(BM_MinedPerSecond);

// One fixed step of the running main screen with both built panels, and the frame around it.
void BM_FixedTick(benchmark::State& state) {
    GameRig rig;
    for (auto _ : state) {
        rig.engine.Frame(Const::TICK);
    }
}
BENCHMARK(BM_FixedTick);

// Twelve hours of the simple player: 2.16 million fixed ticks, headless, no interface. The
// sanitizer build's smoke run plays half an hour instead.
#ifdef NDEBUG
constexpr double kSessionHours = 12.0;
#else
constexpr double kSessionHours = 0.5;
#endif

void BM_BalanceSession(benchmark::State& state) {
    for (auto _ : state) {
        auto result = balance::Run(kSessionHours, engine::TextAssets::DefaultRoot().string());
        benchmark::DoNotOptimize(result.ticks);
        state.counters["ticks"] = static_cast<double>(result.ticks);
    }
}
BENCHMARK(BM_BalanceSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace deepvein
