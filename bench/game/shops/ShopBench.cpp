// The shops' costs on the running game: opening the gold shop (its rows built and wired), and
// what the shop's rows add to a change of the miners' income, which every row follows.

#include <benchmark/benchmark.h>

#include "bench/game/support/OfflineGameServices.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/miners/Miner.h"
#include "game/miners/MinersFactory.h"
#include "game/popups/PopupFactory.h"
#include "game/shops/PopupGoldShop.h"
#include "game/startup/GameScene.h"

namespace deepvein {
namespace {

struct ShopRig : OfflineGameServices {
    ShopRig() {
        engine.GetScene().Load(
            [this](engine::Scene& scene) { GameScene::Build(scene, Services()); });
        for (int i = 0; i < 10; ++i) {
            engine.Frame(1.0 / 60);
        }
    }
    ~ShopRig() { engine.GetScene().Clear(); }
};

// The gold shop opened from its template and closed again, with the frame that destroys it.
void BM_OpenGoldShop(benchmark::State& state) {
    ShopRig rig;
    PopupFactory& popups = *PopupFactory::Instance();
    for (auto _ : state) {
        popups.GoldShop();
        popups.GetNode().Child(popups.GetNode().ChildCount() - 1).Destroy();
        rig.engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_OpenGoldShop);

// A level-up with `range(0)` gold shops open over the shop panel: the income recomputed and
// every gold row's value formatted again.
void BM_LevelUpWithShopsOpen(benchmark::State& state) {
    ShopRig rig;
    for (int i = 0; i < state.range(0); ++i) {
        PopupFactory::Instance()->GoldShop();
    }
    Miner& first = *Game::Instance()->Get<MinersFactory>().Miners().front();
    first.Add(1);
    for (auto _ : state) {
        first.Add(0);
    }
    benchmark::DoNotOptimize(Game::Instance()->Get<MinersFactory>().MinedPerSecond());
}
BENCHMARK(BM_LevelUpWithShopsOpen)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
}  // namespace deepvein
