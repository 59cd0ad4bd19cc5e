#include "game/tutorials/TutorialFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/ores/Ore.h"
#include "game/screen/GameCanvas.h"
#include "game/statistics/Statistic.h"
#include "game/tutorials/Tutorial.h"

namespace deepvein {

Feature TutorialFeature() {
    Feature feature;
    feature.name = "Tutorial";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<Tutorial>(
            LoadCatalogue<TutorialSettings>(services.assets, "data/tutorial.json"));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        const Statistic& statistic = game.Get<Statistic>();
        game.Get<Tutorial>().Initialize(loaded.Tutorial,
                                        [&statistic] { return statistic.Taps().Value(); });
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Tutorial = game.Get<Tutorial>().Sync();
    };
    feature.screen = [](Game& game, GameCanvas& screen) {
        Tutorial& tutorial = game.Get<Tutorial>();
        tutorial.InitializeCanvas(screen);
        engine::Node* ore = screen.GetNode().Find("Ore");
        Ore* component = ore == nullptr ? nullptr : ore->GetComponent<Ore>();
        if (component == nullptr) {
            ProgrammerError("the main screen has no Ore to follow the taps of");
        }
        // Told after the statistics, so the count read already holds this tap.
        tutorial.FollowTaps(component->TapEvent(EnumTapCounter::Tutorial));
    };
    return feature;
}

}  // namespace deepvein
