// What one save and one start-up cost the game for a full document: GetSync from the live
// components, the JSON encode and decode, and the handover back to the components.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/support/OfflineGameServices.h"
#include "engine/app/Engine.h"
#include "engine/assets/TextAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "game/audio/GameSounds.h"
#include "game/core/DocumentHandover.h"
#include "game/core/Game.h"
#include "game/core/GameEngineSettings.h"
#include "game/core/SyncData.h"
#include "game/startup/GameScene.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {
namespace {

// The game root the start-up creates, on its offline services: no network behind it.
struct Rig : OfflineGameServices {
    Rig() {
        engine::Scene& scene = engine.GetScene();
        game = &scene.Instantiate<Game>(GameScene::GameRoot(scene, Services())).Initialize();
    }
    ~Rig() { engine.GetScene().Clear(); }

    Game* game = nullptr;
};

// Every section filled, thirty miners, as a player some weeks in.
protocol::PlayerDocument FullDocument() {
    protocol::PlayerDocument d;
    d.System.PlayerName = "Player-AB12CD34";
    d.System.LocalTime = 1'714'566'600;
    d.Resources = {{3.25, 41}, 1200};
    d.Equipment.Helmet.Timer = 600;
    d.Pickaxe.Level = 350;
    d.Boost = {41, 3};
    for (int i = 0; i < 30; ++i) {
        d.Miners.push_back({i * 7});
    }
    d.CurrentQuest = {{1.5, 20}, 3, {4.0, 22}, 5, 1, {2.0, 3}, 0};
    d.Bonuses.Discord.Done = true;
    d.Tutorial.MinersBtn = true;
    d.Statistic.TotalMinedGold = {9.75, 120};
    d.Statistic.Taps = 123'456'789;
    d.Statistic.PlayTime = 360'000;
    return d;
}

void BM_GetSyncAndEncode(benchmark::State& state) {
    Rig rig;
    SyncData save;
    DocumentHandover::Apply(FullDocument(), *rig.game, save);
    for (auto _ : state) {
        auto json = protocol::EncodePlayerDocument(save.GetSync());
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_GetSyncAndEncode);

void BM_DecodeAndHandover(benchmark::State& state) {
    Rig rig;
    const nlohmann::json json = protocol::EncodePlayerDocument(FullDocument());
    for (auto _ : state) {
        SyncData save;
        auto decoded = protocol::DecodePlayerDocument(json);
        DocumentHandover::Apply(decoded.Value(), *rig.game, save);
        benchmark::DoNotOptimize(save);
    }
}
BENCHMARK(BM_DecodeAndHandover);

}  // namespace
}  // namespace deepvein
