/*
 * Builds the offline-earnings popup and fills its three offers from the time away. Template
 * creates the window with empty rows; Initialize works out the profit, closes the popup at once if
 * it is zero, and otherwise gives each row its amount. The rows keep a reference to the popup,
 * through which they take the shared claim and close it.
 */
#include "game/offline/PopupOfflineEarnings.h"

#include "engine/ui/Text.h"
#include "framework/format/FormateTime.h"
#include "framework/localization/Localization.h"
#include "framework/server/IServer.h"
#include "game/core/Game.h"
#include "game/core/MinersIncome.h"
#include "game/core/MultiplierSources.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/offline/OfflineEarningItem.h"
#include "game/offline/OfflineOffer.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

constexpr float kItemHeight = 88.0f;
constexpr float kClockSide = 56.0f;

}  // namespace

// The caller owns the returned tree; the item and label pointers stored in the popup point into
// it.
std::unique_ptr<engine::Node> PopupOfflineEarnings::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupOfflineEarnings");
    auto& popup = root->AddComponent<PopupOfflineEarnings>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, "OfflineEarnings", Theme::kOfferWindow, false);
    // Dismissing the popup takes the plain offer: the gold is the player's either way.
    ui::CloseButton(*window.Find("Header")).Bind([&popup] { popup.ClaimReward(); });
    // The names bind by position, so they must follow the order of the sizes below. The flexible
    // last band takes the height left over.
    const auto [away, time, free, ad, gem, rest] =
        ui::Column(ui::WindowBody(window), {.gap = Theme::kGap},
                   {ui::Fixed(Theme::kBodyLine * 2), ui::Fixed(kClockSide), ui::Fixed(kItemHeight),
                    ui::Fixed(kItemHeight), ui::Fixed(kItemHeight), ui::Flex()});
    ui::LocalizedLabel(ui::Place(away, "Away"), "OfflineAway", Theme::kBodySize, Theme::kText);
    const auto [before, clock, timeText, after] =
        ui::Row(time, {.gap = Theme::kStackGap},
                {ui::Flex(), ui::Fixed(kClockSide), ui::Fixed(240.0f), ui::Flex()});
    ui::Icon(clock, "Clock", "icons/clock.svg");
    popup._time = &ui::Label(ui::Place(timeText, "Time"), "", Theme::kTitleSize, Theme::kGoldLight,
                             engine::TextAlignment::Left);
    popup._time->SetBold(true);
    popup._time->SetWrap(false);
    popup._freeItem =
        &OfflineEarningItem::Template(free, "FreeItem", OfflineEarningItem::Kind::Free);
    popup._adItem = &OfflineEarningItem::Template(ad, "AdItem", OfflineEarningItem::Kind::Ad);
    popup._gemItem = &OfflineEarningItem::Template(gem, "GemItem", OfflineEarningItem::Kind::Gem);
    return root;
}

void PopupOfflineEarnings::Initialize() {
    Game& game = *Game::Instance();
    const IServer& server = game.Server();
    const IMinersIncome& miners = game.Get<IMinersIncome>();
    // The generator's catalogue bonus, running or not: the ad item's factor.
    const IMultiplierSource* diesel =
        game.Get<MultiplierSources>().Find(EnumMultiplier::DieselGenerator);
    // Without a generator source the factor is a neutral 1; a 0 would wipe out all three offers.
    const std::int32_t generator = diesel != nullptr ? diesel->Bonus() : 1;
    const OfflineSettings& settings = game.Get<OfflineOffer>().Settings();

    // For example, 300 seconds at 2 gold per second make 600. With a generator bonus of 1 the free
    // row then offers 600, and an AdsReward of 2 makes the ad row 1200.
    _profit = BigValue(static_cast<double>(server.DeltaTime())) * miners.MinedPerSecond();
    // Leaves before the rows are initialized; they have no popup yet, so a Reward call on them
    // does nothing.
    if (_profit == BigValue(0.0)) {
        ClosePopup(false);
        return;
    }
    const auto [free, ad, gem] =
        OfflineOffer::Offers(settings, server.DeltaTime(), miners.MinedPerSecond(), generator);
    // The free and ad rows have no gem button, so their gem cost of 0 is not used.
    _freeItem->Initialize(*this, free, 0);
    _adItem->Initialize(*this, ad, 0);
    _gemItem->Initialize(*this, gem, settings.GemCost);
    _time->SetValue(
        FormateTime::GetFormateLocalized(game.Lang(), server.DeltaTime(), EnumTime::Days));
}

void PopupOfflineEarnings::ClaimReward() {
    // Goes through the row's Reward instead of adding gold here, so the check for a single claim
    // covers the close button too.
    _freeItem->Reward(true);
}

}  // namespace deepvein
