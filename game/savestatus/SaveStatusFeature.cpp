/*
 * Brings the save status into the game through three callbacks. One adds SaveStatus to the root,
 * one gives it the store, the server clock and the loaded document's save time, and one builds the
 * mark beside the settings button. The last two fetch SaveStatus from Game, so the first must have
 * run.
 */
#include "game/savestatus/SaveStatusFeature.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/core/ProgrammerError.h"
#include "game/core/SaveStatus.h"
#include "game/core/ScreenPlaces.h"
#include "game/savestatus/NotSavedMark.h"

namespace deepvein {

Feature SaveStatusFeature() {
    Feature feature;
    feature.name = "SaveStatus";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<SaveStatus>();
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<SaveStatus>().Initialize(game.DB(), game.Server(), loaded.System.LocalTime);
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        engine::Node* ui = screen.ScreenNode().Find("Ui");
        // A missing "Ui" leaves this null too, so the single check below covers both lookups
        // before either pointer is used.
        engine::Node* settings = ui == nullptr ? nullptr : ui->Find("SettingsBtn");
        if (settings == nullptr) {
            ProgrammerError("the main screen has no Ui/SettingsBtn to put the not-saved mark by");
        }
        NotSavedMark::Build(*ui, *settings).Initialize(game.Get<SaveStatus>());
    };
    return feature;
}

}  // namespace deepvein
