/*
 * Builds the row of one gold pack and keeps its amount in step with the miners' income. Template
 * creates the buttons the row left places for, and Initialize then wires them to this item and
 * subscribes to income and language changes. Both the label and the payout go through GetReward,
 * so they follow one formula. Initialize has to come before any payment, since it fetches the
 * gold, income and sound objects that Reward and Invalid use.
 */
#include "game/shops/GoldShopItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/core/MinersIncome.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/kit/RewardedGemBtn.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopItemRow.h"

namespace deepvein {

GoldShopItem& GoldShopItem::Template(ui::Box place, const GoldShopData& data) {
    const ShopItemRow row =
        ShopItemRow::Build(place, data.Name, "icons/gold.svg", data.PayByAd, data.PayByGems);
    Parts parts;
    parts.reward = row.reward;
    // A payment the pack doesn't take has no place in the row; its button pointer then stays null,
    // which Initialize tests before wiring.
    if (row.adPlace) {
        parts.adBtn = &CASRewardedAdBtn::Template(*row.adPlace);
    }
    if (row.gemPlace) {
        parts.gemBtn = &RewardedGemBtn::Template(*row.gemPlace);
    }
    return row.node->AddComponent<GoldShopItem>(parts, data);
}

GoldShopItem& GoldShopItem::Initialize() {
    Game& game = *Game::Instance();
    AdFormats* ads = AdFormats::Instance();
    _ad = ads != nullptr ? ads->Rewarded() : nullptr;
    _sound = &game.Sound();
    _gold = &game.Get<Gold>();
    _miners = &game.Get<IMinersIncome>();
    _lang = &game.Lang();
    _unsuccessfulBuy = game.Get<Shop>().UnsuccessfulBuy();
    // Only the buttons the row shows take part.
    if (_parts.adBtn != nullptr && _parts.adBtn->GetNode().ActiveSelf()) {
        _parts.adBtn->Initialize(*this, _ad, _lang->GetLocalized("Free"));
        _isAdWired = true;
    }
    if (_parts.gemBtn != nullptr && _parts.gemBtn->GetNode().ActiveSelf()) {
        _parts.gemBtn->Initialize(*this, _goldShop->GemCost);
        _isGemWired = true;
    }
    // The event hands over the new income, so the label is recomputed from that value instead of
    // asking the miners again.
    _incomeUpdate = _miners->MinedPerSecondEvent().Subscribe(
        [this](const BigValue& allProfit) { RefreshReward(allProfit); });
    _languageUpdate = _lang->LocalizationEvent().Subscribe([this] {
        if (_isAdWired) {
            _parts.adBtn->UpdateText(_lang->GetLocalized("Free"));
        }
    });
    // Fills the label from the current income, so it doesn't stay blank until the next income
    // event.
    RefreshReward(_miners->MinedPerSecond());
    return *this;
}

BigValue GoldShopItem::GetReward(const BigValue& allProfit) const {
    const BigValue seconds(_goldShop->Reward);
    // With Reward 600, an income of 5 per second gives 3000 gold; with no income the product would
    // be nothing, so the pack gives 600 instead.
    return allProfit == BigValue() ? seconds : allProfit * seconds;
}

void GoldShopItem::Reward(bool isSound) {
    _gold->AddWrapper(GetReward(_miners->MinedPerSecond()), isSound);
}

void GoldShopItem::Invalid() {
    _sound->PlaySoundFx(_unsuccessfulBuy, false, EnumPitch::Pitch1);
}

void GoldShopItem::RefreshReward(const BigValue& allProfit) {
    _parts.reward->SetValue(FormateBigNums::GetFormate(GetReward(allProfit)));
}

}  // namespace deepvein
