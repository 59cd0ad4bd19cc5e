/*
 * Describes the quests to the game as a set of callbacks: one adds Quest with its catalogue read
 * from JSON, two carry the current quest from and to the player document, and two link it to the
 * resources and to the ore's taps. Load has to run before postInitialize, which otherwise
 * generates a first quest as for a new player.
 */
#include "game/quests/QuestFeature.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/miners/MinersFactory.h"
#include "game/ores/Ore.h"
#include "game/quests/Quest.h"
#include "game/resources/Gem.h"
#include "game/resources/Gold.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "game/ui/GameCanvas.h"

namespace deepvein {

Feature QuestFeature() {
    Feature feature;
    feature.name = "Quest";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<Quest>(
            engine::ReadJsonRecord<QuestCatalogue>(services.assets.Load("data/quests.json")));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<Quest>().Initialize(loaded.CurrentQuest);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.CurrentQuest = game.Get<Quest>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        QuestSources sources;
        game.Get<Quest>().PostInitialize(game.Get<Gold>(), game.Get<Gem>(),
                                         game.Get<MinersFactory>(),
                                         game.Get<PickaxeFactory>().Pickaxe(), std::move(sources));
    };
    feature.screen = [](Game& game, GameCanvas& screen) {
        // The taps come from the Ore component on the screen; when the node or the component is
        // absent, no taps are followed.
        if (engine::Node* oreNode = screen.GetNode().Find("Ore")) {
            if (Ore* ore = oreNode->GetComponent<Ore>()) {
                game.Get<Quest>().FollowTaps(ore->TapEvent());
            }
        }
    };
    return feature;
}

}  // namespace deepvein
