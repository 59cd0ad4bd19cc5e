#include "game/production/ProductionFeature.h"

#include "engine/assets/TextAssets.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/production/ProductionFactory.h"

namespace deepvein {

Feature ProductionFeature() {
    Feature feature;
    feature.name = "Production";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<ProductionFactory>(
            LoadCatalogue<ProductionCatalogue>(services.assets, "data/production.json"),
            services.sounds.Get(GameClip::kReward));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<ProductionFactory>().Initialize(loaded.Production);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Production = game.Get<ProductionFactory>().Sync();
    };
    return feature;
}

}  // namespace deepvein
