/*
 * Plugs the pickaxe and its panel into the game. The factory is added to the root with its
 * catalogue and sounds, but it has no pickaxe until load gives it the saved level and the
 * multiplier sources. Save writes back the level alone, since price and profit are computed from
 * it. The panel is likewise made in two steps, an empty template first and its rows later.
 */
#include "game/tools/ToolsFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSources.h"
#include "game/core/TapMultipliers.h"
#include "game/tools/ToolsPanel.h"
#include "game/tools/pickaxes/PickaxeFactory.h"

namespace deepvein {

Feature ToolsFeature() {
    Feature feature;
    feature.name = "Tools";
    feature.components = [](const FeatureServices& services) {
        // The catalogue is read into a local first and then moved, so the factory becomes its
        // owner.
        auto data = LoadCatalogue<PickaxeData>(services.assets, "data/pickaxe.json");
        services.root.AddComponent<PickaxeFactory>(
            std::move(data), PurchaseClips{services.sounds.Get(GameClip::kPurchase),
                                           services.sounds.Get(GameClip::kPurchaseFail)});
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        const auto& offered = game.Get<MultiplierSources>();
        PickaxeSources sources;
        sources.gloves = offered.Find(EnumMultiplier::Gloves);
        sources.helmet = offered.Find(EnumMultiplier::Helmet);
        sources.tapForce = offered.Find(EnumMultiplier::TapForce);
        sources.tapForceLegendary = offered.Find(EnumMultiplier::TapForceLegendary);
        // The tap multipliers are a component looked up directly, not a source found by its
        // enumerator; the pickaxe gets a pointer to it.
        sources.boosts = &game.Get<ITapMultipliers>();
        sources.oxygenCylinders = offered.Find(EnumMultiplier::OxygenCylinders);
        // A saved level of 0 becomes the catalogue's DefaultLevel; any other level is taken as
        // stored.
        game.Get<PickaxeFactory>().Initialize(loaded.Pickaxe.Level, sources);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Pickaxe.Level = game.Get<PickaxeFactory>().Pickaxe().Level();
    };
    feature.panel = FeaturePanel{
        "ToolsPanel", [](engine::Node& content, const UiClips&) { ToolsPanel::Template(content); },
        [](engine::Node& content) {
            // Content without a ToolsPanel is left alone.
            if (auto* panel = content.GetComponentInChildren<ToolsPanel>()) {
                panel->Initialize();
            }
        }};
    return feature;
}

}  // namespace deepvein
