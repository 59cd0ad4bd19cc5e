/*
 * Shows one statistic's leaderboard as two rows of tabs over a scrolling list. Template builds the
 * widgets, Initialize sets the title and tabs and starts the query, and the answer arrives later
 * through QuerySnapshot or QueryFailed, which both take the loading note away. A tab does not
 * refill this popup: it closes it and has the factory open another. Initialize has to run before a
 * button is pressed, since the handlers use the factory pointer it stores.
 */
#include "game/statistics/PopupLeaders.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/IDocumentStore.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/ScrollList.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/statistics/LeadersItem.h"
#include "game/statistics/LeadersList.h"
#include "game/statistics/Statistic.h"
#include "game/statistics/StatisticAssets.h"
#include "game/statistics/StatisticValue.h"
#include "protocol/LeaderboardStatistic.h"

namespace deepvein {
namespace {

// Two rows of five give ten cells, one for each statistic. An eleventh statistic would index past
// the cells, so it needs a wider row or a third one.
constexpr std::size_t kTabsPerRow = 5;
constexpr float kTabHeight = 56.0f;
constexpr float kTabGap = 8.0f;
constexpr float kRowGap = 4.0f;

// A centred note over the list's room: the loading and the failure texts.
engine::Node& Note(ui::Box box, std::string name, std::string key) {
    engine::Node& node = ui::Place(box, std::move(name));
    ui::LocalizedLabel(node, std::move(key), Theme::kBodySize, Theme::kTextMuted);
    return node;
}

}  // namespace

std::unique_ptr<engine::Node> PopupLeaders::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupLeaders");
    auto& popup = root->AddComponent<PopupLeaders>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Leaders", Theme::kTallWindow);
    popup._title = window.Find("Header/Title")->GetComponent<engine::Text>();

    const auto [tabRow1, tabRow2, listBox] =
        ui::Column(popup_frame::Content(window), {.gap = kTabGap},
                   {ui::Fixed(kTabHeight), ui::Fixed(kTabHeight), ui::Flex()});
    std::vector<ui::Box> cells = ui::EqualRow(tabRow1, kTabsPerRow, {.gap = kTabGap});
    const std::vector<ui::Box> second = ui::EqualRow(tabRow2, kTabsPerRow, {.gap = kTabGap});
    cells.insert(cells.end(), second.begin(), second.end());
    for (const EnumStatistics statistic : kAllStatistics) {
        // The enum's value is the index into both the cells and _tabs, so the values must run from
        // 0 without gaps. Value 7, for example, lands in the third cell of the second row.
        const auto i = static_cast<std::size_t>(statistic);
        // The icons are set by Initialize, from the catalogue.
        engine::Node& node = ui::Place(cells[i], std::string("Tab") + ToString(statistic));
        engine::Button& tab = ui::MakeButton(node, Theme::kBlueButton);
        // The inset is a share of the tab's height and is taken off both sides: an inset of 0.25
        // would leave 56 * 0.5 = 28 units for the icon.
        const float side = kTabHeight * (1.0f - 2.0f * Theme::kIconInset);
        ui::Icon(ui::Box(node).Anchor({side, side}, ui::Align::kCenter), "Icon", {});
        tab.Bind([&popup, statistic] {
            popup.ClickSound();
            popup.Tab(statistic);
        });
        // Kept so that Initialize can recolour the tab and reach its icon.
        popup._tabs[i] = tab.GetNode().GetComponent<engine::Image>();
    }

    engine::Node& list = ui::Place(listBox, "Content");
    popup._content = &ScrollList::Build(list, LeadersItem::kHeight, kRowGap);
    // Both notes lie over the same box as the list, so the failure note starts hidden and the
    // loading note is the one seen first.
    popup._iconLoad = &Note(listBox, "IconLoad", "Loading");
    popup._loadFailed = &Note(listBox, "LoadFailed", "LeadersLoadFailed");
    popup._loadFailed->SetActive(false);

    ui::TextButton(popup_frame::ButtonBar(window), "StatisticsBtn", "Statistics",
                   Theme::kBlueButton, Theme::kText)
        .Bind([&popup] {
            popup.ClickSound();
            popup.Statistics();
        });
    return root;
}

void PopupLeaders::Initialize(PopupFactory& popup, EnumStatistics statisticType) {
    _popup = &popup;
    _statisticType = statisticType;
    Game& game = *Game::Instance();
    // The key is changed rather than the text, so the title stays localized; the title's node must
    // therefore carry a LocalizedText.
    _title->GetNode().GetComponent<LocalizedText>()->SetKey(ToString(statisticType));
    const auto& assets = game.Get<StatisticAssets>();
    for (const EnumStatistics statistic : kAllStatistics) {
        engine::Image* tab = _tabs[static_cast<std::size_t>(statistic)];
        tab->SetColor(statistic == statisticType ? Theme::kGoldDeep : Theme::kBlueButton);
        tab->GetNode().Find("Icon")->GetComponent<engine::Image>()->SetSprite(
            assets.Data(statistic).Icon);
    }

    // A statistic is ordered by one field or by two, and the count picks the overload below. The
    // first field is read in either case, so the list must not be empty.
    const std::vector<std::string> orderBy = protocol::LeaderboardOrderBy(statisticType);
    const std::int32_t limit = assets.Catalogue().Limit;
    IDocumentStore& db = game.DB();
    StartRoutine(orderBy.size() == 2
                     ? db.LoadOrderByDescendingLimit(*this, orderBy[0], orderBy[1], limit)
                     : db.LoadOrderByDescendingLimit(*this, orderBy[0], limit));
}

void PopupLeaders::QuerySnapshot(const protocol::LeaderboardResult& querySnapshot) {
    Game& game = *Game::Instance();
    // The player's name and value are read when the answer arrives, not when the popup opened, so
    // the own row shows what the game holds at that moment.
    const LeadersList::Player player{
        .AuthUID = game.Auth().AuthUID(),
        .Name = game.PlayerName(),
        .Value = StatisticValue::Of(game.Get<Statistic>(), _statisticType)};
    const auto rows =
        LeadersList::Build(querySnapshot, player, game.Get<StatisticAssets>().Catalogue().MaxPos);
    for (const LeadersList::Row& row : rows) {
        // The number of items so far is the new row's index, so each item has to be stored before
        // the next is made: the first row gets 0, the second 1.
        LeadersItem& item = LeadersItem::Template(_content->List(), _items.size(),
                                                  _content->NextRowTop(), _content->RowWidth());
        item.Initialize(row.PosText, row.Name, row.Value.Text(game.Lang()), row.IsCurrentPlayer);
        _items.push_back(&item);
    }
    _iconLoad->SetActive(false);
}

void PopupLeaders::QueryFailed() {
    _iconLoad->SetActive(false);
    _loadFailed->SetActive(true);
}

void PopupLeaders::Statistics() {
    ClosePopup(false);
    _popup->Statistics();
}

// There is no check for the statistic already shown: pressing its tab also closes the popup and
// opens a new one, which asks the store again.
void PopupLeaders::Tab(EnumStatistics statistic) {
    ClosePopup(false);
    _popup->Leaders(statistic);
}

}  // namespace deepvein
