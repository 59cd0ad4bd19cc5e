/*
 * Plugs the quests into the game as a Feature record, a set of callbacks for creating, loading,
 * saving, linking and showing them. The callbacks capture nothing: each that needs the quest
 * fetches it from the Game it is given, so the Quest component is the one shared state. That
 * component has to be created before loading, saving or linking can reach it, and the quest panel
 * must be built before BuildScreen looks for it. The driver commands take another way in, finding
 * the running game anew on each call.
 */
#include "game/quests/QuestFeature.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/assets/TextAssets.h"
#include "engine/driver/CommandRegistry.h"
#include "engine/driver/DriverError.h"
#include "engine/scene/Node.h"
#include "framework/sound/synth/SoundLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/core/CatalogueCheck.h"
#include "game/core/DrivenGame.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/core/Gold.h"
#include "game/core/MinersRoster.h"
#include "game/core/OreTaps.h"
#include "game/core/PanelSwitch.h"
#include "game/core/PickaxeOffer.h"
#include "game/core/ProgrammerError.h"
#include "game/core/QuestSources.h"
#include "game/core/ScreenPlaces.h"
#include "game/kit/Box.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupTemplates.h"
#include "game/quests/PopupSkipQuest.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestCompleteBar.h"
#include "game/quests/QuestPanel.h"
#include "game/quests/QuestPanelLinks.h"

namespace deepvein {
namespace {

constexpr float kHintBarHeight = 88.0f;

// Indexed by the numeric value of EnumQuestCondition, and NewQuest turns the index back into the
// enum. The order must match the enum's, and a new condition needs its name at the same position.
constexpr std::array<std::string_view, 8> kConditionNames = {
    "None",     "MineGold",          "Taps",          "BuyPickaxe",
    "BuyMiner", "ActivateEquipment", "ActivateBoost", "CatchGolds"};
// Indexed by EnumQuestReward in the same way, but without a None: index 0 is already a real
// reward.
constexpr std::array<std::string_view, 3> kRewardNames = {"Golds", "Gems", "Miners"};

Quest& RunningQuest(std::string_view command) {
    return DrivenGame(command).Get<Quest>();
}

// The current quest, for tests and tools driving the game.
nlohmann::json Describe(const nlohmann::json& /*request*/) {
    const Quest& quest = RunningQuest("quest");
    // The names are read with at(), so a value beyond its table throws instead of reading past the
    // end. The miner ids are reported for every quest, though the panel uses them only for a
    // BuyMiner condition or a Miners reward.
    const auto condition = static_cast<std::size_t>(quest.Condition());
    const auto reward = static_cast<std::size_t>(quest.Reward());
    return {
        {"condition", kConditionNames.at(condition)},    {"done", quest.Done().ToString()},
        {"needDone", quest.NeedDone().ToString()},       {"complete", quest.HasKey()},
        {"conditionMinerId", quest.ConditionMinerId()},  {"reward", kRewardNames.at(reward)},
        {"rewardCount", quest.RewardCount().ToString()}, {"rewardMinerId", quest.RewardMinerId()}};
}

// Replaces the quest by a new one of the named kind: a development shortcut past the random
// draw.
nlohmann::json NewQuest(const nlohmann::json& request) {
    Quest& quest = RunningQuest("quest-new");
    const std::string name = engine::CommandRegistry::String(request, "condition");
    // Starts at 1 to pass over None, so asking for "None" ends in the error below like any unknown
    // name, with the quest left as it was. "Taps" matches at index 2, and the answer then
    // describes the quest just generated.
    for (std::size_t i = 1; i < kConditionNames.size(); ++i) {
        if (kConditionNames[i] == name) {
            quest.GenerateNewQuest(static_cast<EnumQuestCondition>(i));
            return Describe(request);
        }
    }
    throw engine::DriverError(
        "quest-new: `condition` is none of MineGold, Taps, BuyPickaxe, "
        "BuyMiner, ActivateEquipment, ActivateBoost, CatchGolds");
}

// The hint bar under the top bars (and under the panels), the attention mark on the quest button,
// and the start button's links to the other panels.
void BuildScreen(Game& game, IScreenPlaces& screen) {
    game.Get<Quest>().FollowTaps(OreTaps::Of(game.GetNode()).TapEvent(EnumTapCounter::Quest));
    engine::Node* ui = screen.ScreenNode().Find("Ui");
    engine::Node* questPanelNode = screen.ScreenNode().Find("Ui/Panel/QuestPanel");
    // Template adds the component to the content node it is given, not necessarily to the named
    // panel node, hence the search through the children.
    QuestPanel* panel =
        questPanelNode != nullptr ? questPanelNode->GetComponentInChildren<QuestPanel>() : nullptr;
    // One test of panel covers questPanelNode as well, since a missing node leaves panel null.
    if (ui == nullptr || panel == nullptr) {
        ProgrammerError("quests: the main screen has no Ui or no quest panel");
    }
    const float top = Theme::kScreenMargin + Theme::kTopBarsHeight + Theme::kScreenGap;
    engine::Node& hintPlace =
        ui::Place(ui::Box(*ui)
                      .Inset({Theme::kScreenMargin, top, Theme::kScreenMargin, 0.0f})
                      .Top(kHintBarHeight),
                  "QuestHint");
    // Under the panels: one opened before the next ore tap covers the hint instead of the hint
    // covering its header, and the hint shows again when it closes.
    hintPlace.SetSiblingIndex(screen.Panels().PanelsNode().SiblingIndex());
    // The bar is a child of hintPlace, and only the bar is switched on and off, so the sibling
    // position set above stays put while hints come and go.
    QuestCompleteBar& bar = QuestCompleteBar::Template(hintPlace);

    engine::Node& badge =
        ui::Place(ui::Box(screen.QuestBtn())
                      .Anchor({Theme::kBadgeSide, Theme::kBadgeSide}, ui::Align::kTopRight,
                              {Theme::kBadgeOverhang, -Theme::kBadgeOverhang}),
                  "QuestNotification");
    // A radius of half the side rounds the square into a dot. Raycasts are off so that the mark
    // does not take taps meant for the button under it.
    ui::Panel(badge, Theme::kDanger, Theme::kBadgeSide * 0.5f).SetRaycastTarget(false);
    panel->SetNotification(badge);

    // The panel only raises events and knows neither the screen nor the bar; this component is
    // handed all three.
    questPanelNode->AddComponent<QuestPanelLinks>().Initialize(*panel, screen, bar);
}

}  // namespace

Feature QuestFeature() {
    Feature feature;
    feature.name = "Quest";
    feature.components = [](const FeatureServices& services) {
        services.root.AddComponent<Quest>(
            LoadCatalogue<QuestCatalogue>(services.assets, "data/quests.json"),
            services.sounds.Get(GameClip::kPurchaseFail));
    };
    feature.load = [](Game& game, const protocol::PlayerDocument& loaded) {
        game.Get<Quest>().Initialize(loaded.CurrentQuest);
    };
    // Mirror of load: both use the CurrentQuest field alone, so whatever must survive a restart
    // has to be in what Sync returns.
    feature.save = [](const Game& game, protocol::PlayerDocument& saved) {
        saved.CurrentQuest = game.Get<Quest>().Sync();
    };
    // Separate from components because it reaches for gold, gems, miners, the pickaxe offer and
    // the collected sources, which must exist by the time it runs.
    feature.postInitialize = [](Game& game) {
        game.Get<Quest>().PostInitialize(game.Get<Gold>(), game.Get<Gem>(),
                                         game.Get<IMinersRoster>(),
                                         game.Get<IPickaxeOffer>().PickaxeProgress(),
                                         QuestSourceOffers::Of(game.GetNode()).Collect());
    };
    feature.popups = [](PopupTemplates& popups) {
        popups.Add<PopupSkipQuest>();
        // The popup type is named only here; the panel asks PopupFactory for the skip popup and
        // does not include PopupSkipQuest.
        popups.Openers().skipQuest = [](PopupFactory& factory) {
            factory.Open<PopupSkipQuest>().Initialize();
        };
    };
    // Two steps: the first builds the widgets from the content node alone, the second connects
    // them and needs the running game. Template returns nothing, so the second step finds the
    // panel in the content again.
    feature.panel = FeaturePanel{
        "QuestPanel", [](engine::Node& content, const UiClips&) { QuestPanel::Template(content); },
        [](engine::Node& content) {
            if (auto* panel = content.GetComponentInChildren<QuestPanel>()) {
                panel->Initialize();
            }
        }};
    feature.screen = BuildScreen;
    feature.commands = [](engine::CommandRegistry& commands) {
        commands.Register("quest", "the current quest: condition, progress, target and reward",
                          Describe);
        commands.Register("quest-new",
                          "replace the quest by a new one of `condition` (MineGold, Taps...)",
                          NewQuest);
    };
    return feature;
}

}  // namespace deepvein
