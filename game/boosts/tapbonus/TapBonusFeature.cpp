/*
 * Plugs the tap bonus into the game through three hooks: one loads the settings and coin sound
 * into TapBonusAssets, one gives those assets the node to drop under, and one registers a driver
 * command. The command depends on the other two, since it takes its spawn node from the assets and
 * builds the bonus from their settings.
 */
#include "game/boosts/tapbonus/TapBonusFeature.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/boosts/tapbonus/TapBonusAssets.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/Game.h"
#include "game/core/ScreenPlaces.h"

namespace deepvein {
namespace {

// Drops one bonus on the main screen, as a shower would: `reward` seconds of income at `x`.
nlohmann::json DropTapBonus(const nlohmann::json& request) {
    Game* game = Game::Instance();
    // A missing game and assets without a spawn node both end as null, so one check covers them.
    engine::Node* spawn = game != nullptr ? game->Get<TapBonusAssets>().Spawn() : nullptr;
    if (spawn == nullptr) {
        throw engine::DriverError("tapbonus: the main screen is not up");
    }
    const double reward = engine::CommandRegistry::Number(request, "reward");
    const double x = engine::CommandRegistry::Number(request, "x");
    // The range is negated so that NaN, which fails both comparisons, is refused too. The upper
    // bound keeps the later cast to int32 in range, and 2.5 is refused because its floor is 2.
    if (!(reward >= 0.0 && reward <= 1e6) || std::floor(reward) != reward) {
        throw engine::DriverError("tapbonus: reward must be a whole number from 0 to 1000000");
    }
    // Both edges are allowed: with a width of 300, 0 and 300 pass while 300.5 is refused.
    if (!(x >= 0.0 && x <= spawn->GetTransform().size.x)) {
        throw engine::DriverError("tapbonus: x must lie within the spawn area's width");
    }
    TapBonus& bonus = TapBonus::Template(*spawn);
    bonus.Initialize(static_cast<std::int32_t>(reward), static_cast<float>(x));
    return {{"path", bonus.GetNode().Path()},
            {"reward", bonus.Reward().ToString()},
            {"lifetime", bonus.Lifetime()}};
}

}  // namespace

Feature TapBonusFeature() {
    Feature feature;
    feature.name = "TapBonus";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<TapBonusAssets>(
            LoadCatalogue<TapBonusSettings>(services.assets, "data/tapbonus.json"),
            services.sounds.Get(GameClip::kCoin));
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        game.Get<TapBonusAssets>().SetSpawn(screen.TapCounterSpawn());
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("tapbonus",
                          "drops a falling gold bonus worth `reward` seconds of income at `x` of "
                          "the spawn area",
                          DropTapBonus);
    };
    return feature;
}

}  // namespace deepvein
