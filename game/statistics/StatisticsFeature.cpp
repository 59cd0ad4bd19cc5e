/*
 * Plugs the statistics into the game as a set of callbacks. The components callback creates the
 * model and its catalogue on the root, load and save move the values between the model and the
 * player's document, and postInitialize connects the model to its event sources. The same feature
 * registers the popups with functions that open them, and a command that reports the values as
 * JSON. The model is looked up from the game in each callback, so the callbacks hold no state of
 * their own.
 */
#include "game/statistics/StatisticsFeature.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/core/MinersIncome.h"
#include "game/core/OreTaps.h"
#include "game/core/QuestEvents.h"
#include "game/core/TapMultipliers.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/statistics/PopupLeaders.h"
#include "game/statistics/PopupRename.h"
#include "game/statistics/PopupStatistics.h"
#include "game/statistics/Statistic.h"
#include "game/statistics/StatisticAssets.h"

namespace deepvein {
namespace {

// The ten statistics by name: big numbers as their text, counters as whole numbers.
nlohmann::json Statistics(const nlohmann::json& /*request*/) {
    Game& game = DrivenGame("statistics");
    const auto& statistic = game.Get<Statistic>();
    nlohmann::json values = nlohmann::json::object();
    for (const EnumStatistics type : kAllStatistics) {
        // The two getters each accept only their own kind of statistic, so the kind decides which
        // is called. Big numbers go out as text, counters as JSON integers.
        if (IsBigNumber(type)) {
            values[ToString(type)] = statistic.BigNumber(type).ToString();
        } else {
            values[ToString(type)] = statistic.Counter(type);
        }
    }
    return {{"statistics", values}};
}

}  // namespace

Feature StatisticsFeature() {
    Feature feature;
    feature.name = "Statistics";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<Statistic>();
        services.root.AddComponent<StatisticAssets>(
            LoadCatalogue<StatisticsCatalogue>(services.assets, "data/statistics.json"));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        // This assigns the saved values and does not add to them, so it has to run before the
        // events are followed.
        game.Get<Statistic>().Initialize(loaded.Statistic);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Statistic = game.Get<Statistic>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        auto& statistic = game.Get<Statistic>();
        // The sources belong to other features, so they are looked up here and not in the
        // components callback, where they may not have been added yet.
        statistic.PostInitialize(game.Get<Gold>(), game.Get<IMinersIncome>(),
                                 game.Get<IQuestEvents>(), game.Get<ITapMultipliers>(),
                                 game.Server());
        // Taps come from the OreTaps on the game's node, through the event set aside for the
        // statistics, and not from Gold.
        statistic.FollowTaps(OreTaps::Of(game.GetNode()).TapEvent(EnumTapCounter::Statistics));
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupStatistics>();
        popups.Add<PopupLeaders>();
        popups.Add<PopupRename>();
        PopupOpeners& open = popups.Openers();
        // The openers are stored as functions, so a caller can open these popups without knowing
        // their classes. Each one opens the popup and then initializes it with what the caller
        // passed.
        open.statistics = [](PopupFactory& factory) {
            factory.Open<PopupStatistics>().Initialize(factory);
        };
        open.leaders = [](PopupFactory& factory, EnumStatistics statistics) {
            factory.Open<PopupLeaders>().Initialize(factory, statistics);
        };
        open.rename = [](PopupFactory& factory, engine::Text& playerName) {
            factory.Open<PopupRename>().Initialize(playerName);
        };
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("statistics", "the ten lifetime statistics by name", Statistics);
    };
    return feature;
}

}  // namespace deepvein
