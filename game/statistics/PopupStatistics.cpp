/*
 * Lists the player's name and one row per statistic, with buttons to the leaderboards and to the
 * rename popup. Template builds the empty window; Initialize then fills it from the game's
 * Statistic and StatisticAssets and stores the factory that the buttons' handlers need, so it must
 * run before either is pressed. The rows are written once and do not follow later changes of the
 * values.
 */
#include "game/statistics/PopupStatistics.h"

#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/ScrollList.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/statistics/Statistic.h"
#include "game/statistics/StatisticAssets.h"
#include "game/statistics/StatisticItem.h"
#include "game/statistics/StatisticValue.h"

namespace deepvein {
namespace {

constexpr float kRowGap = 3.0f;

}  // namespace

std::unique_ptr<engine::Node> PopupStatistics::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupStatistics");
    auto& popup = root->AddComponent<PopupStatistics>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Statistics", Theme::kTallWindow);

    const auto [nameBox, listBox] = ui::Column(popup_frame::Content(window), {.gap = Theme::kGap},
                                               {ui::Fixed(Theme::kLineHeight), ui::Flex()});
    popup._playerName = &ui::Label(ui::Place(nameBox, "PlayerName"), {}, Theme::kBodySize,
                                   Theme::kGoldLight, engine::TextAlignment::Center);
    // The name has a band one line high, so it stays on a single line and may be cut when it is
    // too long.
    popup._playerName->SetWrap(false);
    popup._playerName->SetBold(true);
    popup._playerName->SetMayBeCut(true);
    popup._content =
        &ScrollList::Build(ui::Place(listBox, "Content"), StatisticItem::kHeight, kRowGap);

    const auto [leaders, rename] =
        ui::Row(popup_frame::ButtonBar(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(leaders, "LeadersBtn", "Leaders", Theme::kGoldDeep, Theme::kTextOnGold)
        .Bind([&popup] {
            popup.ClickSound();
            popup.Leaders();
        });
    ui::TextButton(rename, "RenameBtn", "Rename", Theme::kBlueButton, Theme::kText).Bind([&popup] {
        popup.ClickSound();
        popup.Rename();
    });
    return root;
}

void PopupStatistics::Initialize(PopupFactory& popup) {
    _popup = &popup;
    Game& game = *Game::Instance();
    _playerName->SetValue(game.PlayerName());
    const auto& statistic = game.Get<Statistic>();
    const auto& assets = game.Get<StatisticAssets>();
    for (const EnumStatistics type : kAllStatistics) {
        // The count of items so far serves as the row's index, and the list gives the top for the
        // next row, so rows are made one at a time in the order of kAllStatistics.
        StatisticItem& item = StatisticItem::Template(_content->List(), _items.size(),
                                                      _content->NextRowTop(), _content->RowWidth());
        // PlayTime is the one statistic whose item is given a line break; the others get an empty
        // string.
        const std::string nextLine = type == EnumStatistics::PlayTime ? "\n" : "";
        item.Initialize(assets.Data(type), StatisticValue::Of(statistic, type).Text(game.Lang()),
                        nextLine);
        _items.push_back(&item);
    }
}

void PopupStatistics::Leaders() {
    ClosePopup(false);
    _popup->Leaders(EnumStatistics::TotalMinedGold);
}

// This popup stays open and passes on its own name text, which the rename then updates in place;
// that is why the rows need no rebuilding afterwards.
void PopupStatistics::Rename() {
    _popup->Rename(*_playerName);
}

}  // namespace deepvein
