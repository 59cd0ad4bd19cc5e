/*
 * Adds a SessionWatcher to the services' root node, connects it to the game's authenticator and
 * registers the popup it opens. The watcher has to be added before postInitialize, which fetches
 * it from the game.
 */
#include "game/session/SessionFeature.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/popups/PopupTemplates.h"
#include "game/session/PopupSessionLost.h"
#include "game/session/SessionWatcher.h"

namespace deepvein {

Feature SessionFeature() {
    Feature feature;
    feature.name = "Session";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<SessionWatcher>();
    };
    feature.postInitialize = [](Game& game) { game.Get<SessionWatcher>().Initialize(game.Auth()); };
    feature.popups = [](PopupTemplates& popups) { popups.Add<PopupSessionLost>(); };
    return feature;
}

}  // namespace deepvein
