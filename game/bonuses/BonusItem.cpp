/*
 * Shows one bonus as a row and pays its gems when it is earned. Template builds the row with its
 * markers hidden, and Initialize must bind it to a bonus before it is refreshed or clicked.
 * OpenLink then either opens a page, which for a review or community bonus pays when the player
 * returns, or asks the server whether a game is installed, which pays on a positive answer. Both
 * paths end in Done, which adds the gems, completes the bonus and redraws the row.
 */
#include "game/bonuses/BonusItem.h"

#include "engine/app/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/localization/Localization.h"
#include "framework/log/Log.h"
#include "framework/server/IServer.h"
#include "game/bonuses/Bonus.h"
#include "game/bonuses/BonusLink.h"
#include "game/bonuses/BonusesFactory.h"
#include "game/bonuses/FirstArgument.h"
#include "game/bonuses/PopupBonuses.h"
#include "game/bonuses/RewardBonusBtn.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {
namespace {

constexpr float kIconSide = 72.0f;
// Anchored at the icon's bottom right corner, the check mark covers the last 32 of its 72 units on
// each axis, from 40 to 72.
constexpr float kCheckSide = 32.0f;
constexpr float kButtonWidth = 150.0f;

}  // namespace

BonusItem& BonusItem::Template(ui::Box place, std::string name,
                               std::shared_ptr<const engine::AudioClip> click) {
    engine::Node& row = ui::Place(place, std::move(name));
    ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius).SetRaycastTarget(false);
    Parts parts;
    const auto [iconBox, nameBox, action] =
        ui::Row(row, {.padding = {Theme::kPanelPadding, 0.0f}, .gap = Theme::kPanelPadding},
                {ui::Fixed(kIconSide), ui::Flex(), ui::Fixed(kButtonWidth)});
    const ui::Box icon = iconBox.Anchor({kIconSide, kIconSide}, ui::Align::kCenter);
    parts.icon = &ui::Icon(icon, "Icon", "");
    parts.checkMark = &ui::Icon(icon.Anchor({kCheckSide, kCheckSide}, ui::Align::kBottomRight),
                                "CheckMark", "icons/check.svg");
    parts.name = &ui::Label(ui::Place(nameBox, "Name"), "", Theme::kBodySize, Theme::kGoldLight,
                            engine::TextAlignment::Left);
    parts.name->SetBold(true);
    parts.name->SetRaycastTarget(false);

    const ui::Box button = action.Anchor({kButtonWidth, Theme::kButtonHeight}, ui::Align::kCenter);
    engine::Node& claim = ui::Place(button, "RewardBonusBtn");
    engine::Button& claimButton = ui::MakeButton(claim, Theme::kGold);
    const auto [gem, amountBox] =
        ui::Row(claim, {.padding = {Theme::kStackGap, Theme::kStackGap}, .gap = Theme::kStackGap},
                {ui::Fixed(Theme::kHeaderIconSide * 0.6f), ui::Flex()});
    ui::Icon(gem.Anchor({Theme::kHeaderIconSide * 0.6f, Theme::kHeaderIconSide * 0.6f},
                        ui::Align::kCenter),
             "Icon", "icons/gem.svg");
    engine::Text& amount = ui::Label(ui::Place(amountBox, "Bonus"), "", Theme::kBodySize,
                                     Theme::kTextOnGold, engine::TextAlignment::Left);
    amount.SetBold(true);
    amount.SetWrap(false);
    amount.SetRaycastTarget(false);
    parts.rewardBonusBtn = &claim.AddComponent<RewardBonusBtn>(amount, std::move(click));
    // The pointer is captured by value because parts is a local that is gone by the time of a
    // click.
    claimButton.Bind([btn = parts.rewardBonusBtn] {
        btn->SoundClick();
        btn->ClickBtn();
    });

    engine::Text& doneText = ui::LocalizedLabel(ui::Place(button, "DoneText"), "BonusDone",
                                                Theme::kBodySize, Theme::kGoldLight);
    doneText.SetWrap(false);
    parts.doneText = &doneText.GetNode();
    parts.doneBtn =
        &ui::TextButton(button, "DoneBtn", "OpenGame", Theme::kBlueButton, Theme::kText).GetNode();
    parts.linkBtn =
        &ui::TextButton(button, "LinkBtn", "OpenLink", Theme::kBlueButton, Theme::kText).GetNode();
    // An open bonus shows its claim; the done markers share its place.
    for (engine::Node* marker : {parts.doneText, parts.doneBtn, parts.linkBtn}) {
        marker->SetActive(false);
    }
    auto& item = row.AddComponent<BonusItem>(parts);
    // Bound last because the handlers need the item, and the item is constructed from the finished
    // parts.
    for (engine::Node* open : {parts.doneBtn, parts.linkBtn}) {
        open->GetComponent<engine::Button>()->Bind([&item] { item.OpenLink(); });
    }
    return item;
}

void BonusItem::Initialize(Bonus& bonus, EnumBonus bonusType, PopupBonuses& popupBonuses) {
    _bonus = &bonus;
    _bonusType = bonusType;
    _popupBonuses = &popupBonuses;
    // The server's answer reaches the handler through this event, which the request's callback in
    // OpenLink raises.
    _installSubscription = _installAndroidGameInfoEvent.Subscribe(
        [this](EnumServerState state, const protocol::InstallGameInfo& info) {
            OnInstallAndroidGameInfo(state, info);
        });
    // A desktop keeps the game running while the page is open: the return is the focus coming
    // back to the window.
    _focusSubscription = GetEngine().FocusEvent().Subscribe([this](bool focused) {
        if (focused) {
            OnReturn();
        }
    });
    // Refresh fetches the title by its key, so a change of language has to run it again to replace
    // the text.
    _localizationSubscription =
        Game::Instance()->Lang().LocalizationEvent().Subscribe([this] { Refresh(); });
    _parts.rewardBonusBtn->Initialize(*this, bonus.Data().Bonus, bonusType);
    Refresh();
}

// The three handlers capture this, so they are dropped before the item goes.
void BonusItem::OnDestroy() {
    _installSubscription.Unsubscribe();
    _focusSubscription.Unsubscribe();
    _localizationSubscription.Unsubscribe();
}

// Chooses what fills the shared place on the right. An open bonus shows its claim button; a done
// one shows the check mark and the marker of its type, so a done Review has the text and a done
// Community the link button.
void BonusItem::Refresh() {
    const bool done = _bonus->Done();
    _parts.icon->SetSprite(_bonus->Data().Icon);
    _parts.name->SetValue(Game::Instance()->Lang().GetLocalized(_bonus->Data().Name));
    _parts.checkMark->GetNode().SetActive(done);
    _parts.rewardBonusBtn->GetNode().SetActive(!done);
    _parts.doneText->SetActive(done && _bonusType == EnumBonus::Review);
    _parts.doneBtn->SetActive(done && _bonusType == EnumBonus::DownloadGame);
    _parts.linkBtn->SetActive(done && _bonusType == EnumBonus::Community);
}

bool BonusItem::Open(const std::string& url) {
    return Game::Instance()->Platform().OpenUrl(url);
}

// Picks the page by type and progress. A community bonus opens its own page; a review, or a
// download already done, opens the store page; a download still open goes to the server and opens
// nothing. An empty url means the link was refused, and the bonus stays as it was.
void BonusItem::OpenLink() {
    Game& game = *Game::Instance();
    const BonusesFactory& factory = game.Get<BonusesFactory>();
    const std::string& link = _bonus->Data().Link;
    std::optional<std::string> url;
    if (_bonusType == EnumBonus::Community) {
        url = BonusLink::CommunityPage(link);
    } else if (_bonusType == EnumBonus::Review || _bonus->Done()) {
        url = factory.StorePage(link);
    } else {
        // The loading icon stays on until OnInstallAndroidGameInfo switches it off, whatever the
        // answer is.
        _popupBonuses->SwitchIconLoad(true);
        StartRoutine(game.Server().GetInstallGameInfoRequest(
            game.Auth().Email(), link,
            [this](EnumServerState state, const protocol::InstallGameInfo& info) {
                _installAndroidGameInfoEvent.Raise(state, info);
            }));
        return;
    }
    if (!url) {
        Log::Warning("Bonus link refused: " + _bonus->Data().Name);
        return;
    }
    // Only a page that did open is waited for: the return pays.
    if (Open(*url) && _bonusType != EnumBonus::DownloadGame) {
        _isDone = true;
    }
}

// Where leaving for the page pauses the game, the end of the pause is the return, as the window's
// focus is on a desktop.
void BonusItem::OnApplicationPause(bool paused) {
    if (!paused) {
        OnReturn();
    }
}

void BonusItem::OnReturn() {
    // Nothing here clears _isDone, so the Done test is what stops a second payment, for example
    // when focus and pause both report one return. The null test covers a notice that arrives
    // before Initialize.
    if (_isDone && _bonus != nullptr && !_bonus->Done()) {
        Done(false);
    }
}

void BonusItem::OnInstallAndroidGameInfo(EnumServerState serverState,
                                         const protocol::InstallGameInfo& info) {
    _popupBonuses->SwitchIconLoad(false);
    Game& game = *Game::Instance();
    // Only a connected answer that reports the game installed pays. A connected answer without it
    // names the account's email in the message, and any other state reports a connection error; in
    // both cases the bonus stays open.
    if (serverState == EnumServerState::Connected && info.GameInstalled) {
        Done(true);
    } else if (serverState == EnumServerState::Connected) {
        PopupFactory::Instance()->ErrorSkip(
            WithFirstArgument(game.Lang().GetLocalized("InstalledGameError"), game.Auth().Email()));
    } else {
        PopupFactory::Instance()->ErrorSkip(game.Lang().GetLocalized("ServerConnectionError"));
    }
}

// Refresh comes last because it reads the bonus's Done state, which has to be settled by Complete
// first. The sound is asked for after a server answer and not after a return from a page.
void BonusItem::Done(bool isSound) {
    Game& game = *Game::Instance();
    game.Get<Gem>().AddWrapper(_bonus->Data().Bonus, isSound);
    game.Get<BonusesFactory>().Complete(*_bonus);
    Refresh();
}

}  // namespace deepvein
