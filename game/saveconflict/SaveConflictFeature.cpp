/*
 * Puts a SaveConflictWatcher on the services' root node, hands it the game's document store, and
 * registers the popup it opens. The postInitialize step looks the watcher up through the game, so
 * components must have run first.
 */
#include "game/saveconflict/SaveConflictFeature.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/popups/PopupTemplates.h"
#include "game/saveconflict/PopupSaveConflict.h"
#include "game/saveconflict/SaveConflictWatcher.h"

namespace deepvein {

Feature SaveConflictFeature() {
    Feature feature;
    feature.name = "SaveConflict";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<SaveConflictWatcher>();
    };
    feature.postInitialize = [](Game& game) {
        game.Get<SaveConflictWatcher>().Initialize(game.DB());
    };
    feature.popups = [](PopupTemplates& popups) { popups.Add<PopupSaveConflict>(); };
    return feature;
}

}  // namespace deepvein
