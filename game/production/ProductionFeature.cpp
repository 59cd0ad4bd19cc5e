/*
 * Wires the machines into the game through the callbacks of a Feature. The components step puts
 * the factory on the root, registers the tools panel rows and offers each machine as a multiplier
 * source; load then switches the machines on, and save writes their flags back. The factory has to
 * be added first, because the rows and the offers both refer to it.
 */
#include "game/production/ProductionFeature.h"

#include <utility>

#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSources.h"
#include "game/core/ToolsPanelRows.h"
#include "game/production/ProductionFactory.h"
#include "game/production/ProductionItem.h"

namespace deepvein {

Feature ProductionFeature() {
    Feature feature;
    feature.name = "Production";
    feature.components = [](const FeatureServices& services) {
        auto& factory = services.root.AddComponent<ProductionFactory>(
            LoadCatalogue<ProductionCatalogue>(services.assets, "data/production.json"),
            services.sounds.Get(GameClip::kReward));
        // The panel rows and the sources registry hang on the same root as the factory, so this
        // callback needs nothing but the root to find them.
        auto& sources = MultiplierSources::Of(services.root);
        ToolsPanelRows::Of(services.root)
            .Add(
                {"Production", [&factory](engine::Node& list, const auto& nextRow) {
                     // The diesel generator comes last on screen.
                     const std::pair<const char*, Production*> rows[] = {
                         {"OxygenCylindersItem", &factory.OxygenCylinders()},
                         {"AdditionalMineItem", &factory.AdditionalMine()},
                         {"SeismographItem", &factory.Seismograph()},
                         {"DieselGeneratorItem", &factory.DieselGenerator()}};
                     ToolsPanelRows::Built built;
                     // nextRow is called once per machine, in array order, so reordering the array
                     // moves the rows on screen.
                     for (const auto& [name, machine] : rows) {
                         built.rows.push_back(
                             &ProductionItem::Template(list, name, nextRow()).Initialize(*machine));
                     }
                     return built;
                 }});
        // Each offer pairs an enum value with the getter of the same machine; a mismatched pair
        // would still compile, since all four getters share one signature.
        sources.Offer(EnumMultiplier::AdditionalMine, factory, &ProductionFactory::AdditionalMine);
        sources.Offer(EnumMultiplier::OxygenCylinders, factory,
                      &ProductionFactory::OxygenCylinders);
        sources.Offer(EnumMultiplier::Seismograph, factory, &ProductionFactory::Seismograph);
        sources.Offer(EnumMultiplier::DieselGenerator, factory,
                      &ProductionFactory::DieselGenerator);
    };
    // Runs on the factory that the components step added to the game.
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<ProductionFactory>().Initialize(loaded.Production);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Production = game.Get<ProductionFactory>().Sync();
    };
    return feature;
}

}  // namespace deepvein
