/*
 * Registers the boosts with the game as a set of callbacks, one for each stage or service. The
 * components callback adds the BoostFactory to the root, and the later ones fetch it from the
 * game. The code needs load before postInitialize, because the clock's steps use the boosts that
 * load creates, and screen after postInitialize, because the canvas setup reads the seismograph
 * passed there. The boosts command reads the same factory to report its state.
 */
#include "game/boosts/BoostsFeature.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/boosts/BoostAdsAndPopups.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/PopupBoost.h"
#include "game/boosts/RewardedBoostBtn.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSources.h"
#include "game/core/OreTaps.h"
#include "game/core/QuestSources.h"
#include "game/core/ScreenPlaces.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"

namespace deepvein {
namespace {

BoostFactory& Factory(const char* command) {
    return DrivenGame(command).Get<BoostFactory>();
}

// The factory's counters and every boost's timer, for tests and tools driving the game.
nlohmann::json Boosts(const nlohmann::json& /*request*/) {
    const BoostFactory& factory = Factory("boosts");
    nlohmann::json boosts = nlohmann::json::object();
    for (const Boost* boost : factory.Boosts()) {
        boosts[boost->Data().Name] = {{"timer", boost->Timer()}, {"bonus", boost->Data().Bonus}};
    }
    // Stays JSON null while no offer is shown, so a reader can tell that from an offer by the
    // value alone.
    nlohmann::json offer = nullptr;
    if (const RewardedBoostBtn* button = factory.Offer()) {
        offer = {{"path", button->GetNode().Path()},
                 {"common", button->BoostCommon()->Data().Name},
                 {"legendary", button->BoostLegendary()->Data().Name}};
    }
    return {{"boosts", boosts},
            {"offer", offer},
            {"cooldown", factory.Cooldown()},
            {"tapCounter", factory.TapCounter()},
            {"leftTapBonus", factory.GetLeftTapBonus()},
            {"timerBonus", factory.TimerBonus()},
            {"timerDefault", factory.TimerDefault()},
            {"multiplierActive", factory.IsMultiplierActive()},
            {"timerBonusMultiplier", factory.TimerBonusMultiplier()},
            {"tapForTime", factory.TapForTimeCurrent().Multiplier},
            {"timeBonus", factory.TimeBonus()},
            {"leftSpawnCount", factory.LeftSpawnCount()}};
}

}  // namespace

Feature BoostsFeature() {
    Feature feature;
    feature.name = "Boosts";
    feature.components = [](const FeatureServices& services) {
        auto catalogue = LoadCatalogue<BoostCatalogue>(services.assets, "data/boosts.json");
        // Clips is filled by position: the coin sound goes to tapBonus for the showers, the click
        // sound to the offer button.
        auto& factory = services.root.AddComponent<BoostFactory>(
            std::move(catalogue), BoostFactory::Clips{services.sounds.Get(GameClip::kCoin),
                                                      services.sounds.Get(GameClip::kClick)});
        // Only the callback is handed over here. Boosts() holds null pointers until load has run
        // Initialize, so the callback must not run before that.
        QuestSourceOffers::Of(services.root).Offer([&factory](QuestSources& quest) {
            for (Boost* boost : factory.Boosts()) {
                quest.boosts.push_back(boost->QuestEvent());
            }
        });
        auto& sources = MultiplierSources::Of(services.root);
        // Each source is offered as the factory plus an accessor instead of a Boost reference,
        // because the accessors dereference pointers that are still null at this stage.
        sources.Offer(EnumMultiplier::MinersForce, factory, &BoostFactory::MinersForce);
        sources.Offer(EnumMultiplier::MinersForceLegendary, factory,
                      &BoostFactory::MinersForceLegendary);
        sources.Offer(EnumMultiplier::MinersSpeed, factory, &BoostFactory::MinersSpeed);
        sources.Offer(EnumMultiplier::TapForce, factory, &BoostFactory::TapForce);
        sources.Offer(EnumMultiplier::TapForceLegendary, factory, &BoostFactory::TapForceLegendary);
        sources.Offer(EnumMultiplier::AutoTaps, factory, &BoostFactory::AutoTaps);
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        // Hands over the saved counters and creates the boosts on the first load; a later load on
        // the same root keeps the existing Boost objects, so references to them stay valid.
        game.Get<BoostFactory>().Initialize(loaded.Boost, game.Server());
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Boost = game.Get<BoostFactory>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        auto& factory = game.Get<BoostFactory>();
        // Find may yield null when there is no seismograph, which PostInitialize accepts. The taps
        // are followed separately, through the ore's event for the boosts' own counter.
        factory.PostInitialize(game.Server(), game.Sound(), BoostAdsAndPopups::Popups(),
                               game.Get<MultiplierSources>().Find(EnumMultiplier::Seismograph));
        factory.FollowTaps(OreTaps::Of(game.GetNode()).TapEvent(EnumTapCounter::Boosts));
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupBoost>();
        // Lets other code open the boost popup through PopupFactory with just the two boosts,
        // without knowing PopupBoost.
        popups.Openers().boost = [](PopupFactory& factory, Boost& common, Boost& legendary) {
            factory.Open<PopupBoost>().Initialize(common, legendary);
        };
    };
    feature.screen = [](Game& game, IScreenPlaces& screen) {
        game.Get<BoostFactory>().InitializeCanvas(screen.BoostBars());
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("boosts",
                          "the boost factory's counters, the offer countdown and each boost's "
                          "timer",
                          Boosts);
    };
    return feature;
}

}  // namespace deepvein
