/*
 * Wires the bonuses into the game through the hooks of one Feature. The factory is built from the
 * catalogue, filled from the loaded player document and copied back into it on save. The popup,
 * the main screen's badge and the driver command all work on that same factory, fetched from the
 * Game.
 */
#include "game/bonuses/BonusesFeature.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "game/bonuses/BonusesBadge.h"
#include "game/bonuses/BonusesFactory.h"
#include "game/bonuses/PopupBonuses.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/ScreenPlaces.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein {
namespace {

// Which bonuses were granted, in the factory's order.
nlohmann::json Bonuses(const nlohmann::json& /*request*/) {
    Game& game = DrivenGame("bonuses");
    nlohmann::json done = nlohmann::json::object();
    for (const Bonus& bonus : game.Get<BonusesFactory>().Bonuses()) {
        // Keyed by the catalogue name, so two bonuses sharing a Name would share one entry and the
        // later one would overwrite the earlier.
        done[bonus.Data().Name] = bonus.Done();
    }
    // The inner braces are a pair that starts with a string, which the JSON library turns into an
    // object with the one key `done`.
    return {{"done", done}};
}

}  // namespace

Feature BonusesFeature() {
    Feature feature;
    feature.name = "Bonuses";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<BonusesFactory>(
            LoadCatalogue<BonusesCatalogue>(services.assets, "data/bonuses.json"));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<BonusesFactory>().Initialize(loaded.Bonuses);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Bonuses = game.Get<BonusesFactory>().Sync();
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupBonuses>();
        // The popup's template leaves its rows unbound, so the opener must call Initialize on each
        // popup it opens.
        popups.Openers().bonuses = [](PopupFactory& factory) {
            factory.Open<PopupBonuses>().Initialize();
        };
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        screen.BonusesNotification().AddComponent<BonusesBadge>().Initialize(
            game.Get<BonusesFactory>());
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("bonuses", "`done`: whether each bonus was granted, by its name",
                          Bonuses);
    };
    return feature;
}

}  // namespace deepvein
