#include "game/statistics/StatisticsFeature.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/scene/Node.h"
#include "game/boosts/BoostFactory.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/miners/MinersFactory.h"
#include "game/ores/Ore.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/quests/Quest.h"
#include "game/screen/GameCanvas.h"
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
        game.Get<Statistic>().Initialize(loaded.Statistic);
    };
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.Statistic = game.Get<Statistic>().Sync();
    };
    feature.postInitialize = [](Game& game) {
        game.Get<Statistic>().PostInitialize(game.Get<Gold>(), game.Get<MinersFactory>(),
                                             game.Get<Quest>(), game.Get<BoostFactory>(),
                                             game.Server());
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupStatistics>();
        popups.Add<PopupLeaders>();
        popups.Add<PopupRename>();
        PopupOpeners& open = popups.Openers();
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
    feature.screen = [](Game& game, GameCanvas& screen) {
        engine::Node* ore = screen.GetNode().Find("Ore");
        Ore* component = ore == nullptr ? nullptr : ore->GetComponent<Ore>();
        if (component == nullptr) {
            ProgrammerError("the main screen has no Ore to count taps from");
        }
        game.Get<Statistic>().FollowTaps(component->TapEvent(EnumTapCounter::Statistics));
    };
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("statistics", "the ten lifetime statistics by name", Statistics);
    };
    return feature;
}

}  // namespace deepvein
