/*
 * Describes the miners to the game as a bundle of callbacks: building the factory, loading and
 * saving levels, connecting the sources, and adding the panel, the profit bar and a command. The
 * callbacks share no captured state; they find the factory through the game when they run. The
 * components callback has to come first, then load, which creates the miners, and then
 * postInitialize, which subscribes to them. The screen parts read the finished factory, so their
 * setup belongs after that.
 */
#include "game/miners/MinersFeature.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/core/MultiplierSources.h"
#include "game/miners/MinersFactory.h"
#include "game/miners/MinersPanel.h"
#include "game/miners/MinersProfitBar.h"

namespace deepvein {
namespace {

// The miners' levels and the income, for tests and tools driving the game.
nlohmann::json Miners(const nlohmann::json& /*request*/) {
    // The command's name is passed along when asking for the driven game.
    Game& game = DrivenGame("miners");
    const auto& factory = game.Get<MinersFactory>();
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& miner : factory.Miners()) {
        levels.push_back(miner->Level());
    }
    // Levels go out as numbers in catalogue order, but the income as text, because it is a
    // BigValue and may not fit a JSON number.
    return {{"levels", levels}, {"minedPerSecond", factory.MinedPerSecond().ToString()}};
}

}  // namespace

Feature MinersFeature() {
    Feature feature;
    feature.name = "Miners";
    feature.components = [](const FeatureServices& services) {
        auto catalogue = LoadCatalogue<MinersCatalogue>(services.assets, "data/miners.json");
        // The order matters in the inner braces: the purchase sound first, then the failed one.
        MinersFactory::Clips clips{services.sounds.Get(GameClip::kReward),
                                   {services.sounds.Get(GameClip::kPurchase),
                                    services.sounds.Get(GameClip::kPurchaseFail)}};
        services.root.AddComponent<MinersFactory>(std::move(catalogue), std::move(clips));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        // A save with fewer levels than the catalogue has kinds is fine: the remaining miners get
        // the default level.
        game.Get<MinersFactory>().Initialize(loaded.Miners);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Miners = game.Get<MinersFactory>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        // Looked up here and not in components, because the sources come from another component of
        // the game. A source left null counts as idle.
        const auto& offered = game.Get<MultiplierSources>();
        MinerSources sources;
        sources.respirator = offered.Find(EnumMultiplier::Respirator);
        sources.rope = offered.Find(EnumMultiplier::Rope);
        sources.minersForce = offered.Find(EnumMultiplier::MinersForce);
        sources.minersForceLegendary = offered.Find(EnumMultiplier::MinersForceLegendary);
        sources.minersSpeed = offered.Find(EnumMultiplier::MinersSpeed);
        sources.additionalMine = offered.Find(EnumMultiplier::AdditionalMine);
        // Starts the income: from this call on, the server's time event pays gold.
        game.Get<MinersFactory>().PostInitialize(game.Get<Gold>(), game.Server(), sources);
    };
    feature.panel =
        FeaturePanel{"MinersPanel",
                     [](engine::Node& content, const UiClips&) { MinersPanel::Template(content); },
                     [](engine::Node& content) {
                         // The panel is searched for below the content node, and setup is skipped
                         // if it is not there.
                         if (auto* panel = content.GetComponentInChildren<MinersPanel>()) {
                             panel->Initialize();
                         }
                     }};
    feature.places.push_back({"Ui/ProfitBar",
                              [](engine::Node& place) { MinersProfitBar::Template(place); },
                              [](engine::Node& place) {
                                  // Unlike the panel, the bar is expected on the place's own node,
                                  // so a bar on a child would not be found.
                                  if (auto* profit = place.GetComponent<MinersProfitBar>()) {
                                      profit->Initialize();
                                  }
                              }});
    feature.commands = [](engine::CommandRegistry& commands) {
        // The handler captures nothing and finds the game at each call, so it can be registered
        // before a game is running.
        commands.Register("miners", "the miners' levels in order and the income per second",
                          Miners);
    };
    return feature;
}

}  // namespace deepvein
