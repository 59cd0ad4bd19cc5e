/*
 * Plugs the tutorial into the game as a set of callbacks: one adds the component with thresholds
 * read from its catalogue, two carry the flags in from and out to the player document, and one
 * joins it to the screen and the ore's taps. Loading has to come before the screen callback,
 * because InitializeCanvas shows the elements by the flags as they stand then.
 */
#include "game/tutorials/TutorialFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/core/OreTaps.h"
#include "game/core/ScreenPlaces.h"
#include "game/core/TapCount.h"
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
        // Captured by reference, so each tap reads the current count; the counter must outlive the
        // tutorial's closure.
        const ITapCount& statistics = game.Get<ITapCount>();
        game.Get<Tutorial>().Initialize(loaded.Tutorial,
                                        [&statistics] { return statistics.LifetimeTaps(); });
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Tutorial = game.Get<Tutorial>().Sync();
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        Tutorial& tutorial = game.Get<Tutorial>();
        tutorial.InitializeCanvas(screen.BottomBarReveal());
        // Told after the statistics, so the count read already holds this tap.
        tutorial.FollowTaps(OreTaps::Of(game.GetNode()).TapEvent(EnumTapCounter::Tutorial));
    };
    return feature;
}

}  // namespace deepvein
