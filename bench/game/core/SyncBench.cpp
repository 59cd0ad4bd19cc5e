// What one save and one start-up cost the game for a full document: GetSync from the live
// components, the JSON encode and decode, and the handover back to the components.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/web/ScriptedWebTransport.h"
#include "engine/web/WebClient.h"
#include "framework/auth/AccountPicker.h"
#include "framework/auth/FirebaseAuthificator.h"
#include "framework/auth/IdentityClient.h"
#include "framework/auth/RememberedSignIn.h"
#include "framework/auth/ScriptedAccountChooser.h"
#include "framework/server/Server.h"
#include "game/core/DocumentHandover.h"
#include "game/core/Game.h"
#include "game/core/SyncData.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "protocol/PlayerDocumentJson.h"

namespace deepvein {
namespace {

// A game root with the components a document is built from, no network behind it.
struct Rig {
    Rig() {
        engine::Node& root = engine.GetScene().CreateRoot("Game");
        GameMembers members;
        members.platform = &platform;
        members.server = &root.AddComponent<Server>(web, identity, ServerSettings{"http://x"});
        members.auth =
            &root.AddComponent<FirebaseAuthificator>(identity, picker, platform, AuthSettings{});
        members.gold = &root.AddComponent<Gold>("icons/gold.svg", nullptr);
        members.gem = &root.AddComponent<Gem>("icons/gem.svg", nullptr);
        game = &root.AddComponent<Game>(members).Initialize();
    }
    ~Rig() { engine.GetScene().Clear(); }

    engine::Engine engine;
    engine::Platform platform{engine::AppInfo{"1.2.3", "com.deepvein.game", "Development"},
                              "English", std::make_unique<engine::MemoryClipboard>(),
                              std::make_unique<engine::RecordingUrlOpener>()};
    engine::WebClient web{std::make_unique<engine::ScriptedWebTransport>(
        [](const engine::WebRequest&) { return std::optional<engine::WebResponse>{}; })};
    RememberedSignIn remembered{std::filesystem::path{}};
    IdentityClient identity{web, BackendAddress("http://x"), remembered,
                            engine::EventView(engine.ServicesEvent)};
    ScriptedAccountChooser chooser{engine::EventView(engine.ServicesEvent)};
    AccountPicker picker{web, BackendAddress("http://x"), chooser};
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
