/*
 * Builds the row of one gem pack and answers its ad button through the IReward callbacks: Reward
 * adds the pack's gems, Invalid plays the refusal sound. Template only makes the widgets;
 * Initialize has to run before either callback, because it fetches the gem counter, the sound and
 * the language they work with.
 */
#include "game/shops/GemShopItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "framework/values/BigValue.h"
#include "game/core/AdFormats.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/kit/CASRewardedAdBtn.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopItemRow.h"

namespace deepvein {

GemShopItem& GemShopItem::Template(ui::Box place, const GemShopData& data) {
    // Asks for an ad button and no gem button, so adPlace is sure to be set and can be
    // dereferenced below without a test.
    const ShopItemRow row = ShopItemRow::Build(place, data.Name, "icons/gem.svg", true, false);
    Parts parts;
    parts.reward = row.reward;
    parts.adBtn = &CASRewardedAdBtn::Template(*row.adPlace);
    return row.node->AddComponent<GemShopItem>(parts, data);
}

GemShopItem& GemShopItem::Initialize() {
    Game& game = *Game::Instance();
    AdFormats* ads = AdFormats::Instance();
    _ad = ads != nullptr ? ads->Rewarded() : nullptr;
    _gem = &game.Get<Gem>();
    _sound = &game.Sound();
    _lang = &game.Lang();
    _unsuccessfulBuy = game.Get<Shop>().UnsuccessfulBuy();
    if (_parts.adBtn != nullptr && _parts.adBtn->GetNode().ActiveSelf()) {
        _parts.adBtn->Initialize(*this, _ad, _lang->GetLocalized("Free"));
        // Remembered so that a language change relabels the button only if it was set up here.
        _isAdWired = true;
    }
    _parts.reward->SetValue(FormateBigNums::GetFormate(BigValue(_gemShop->Reward)));
    _languageUpdate = _lang->LocalizationEvent().Subscribe([this] {
        if (_isAdWired) {
            _parts.adBtn->UpdateText(_lang->GetLocalized("Free"));
        }
    });
    return *this;
}

void GemShopItem::Reward(bool isSound) {
    _gem->AddWrapper(_gemShop->Reward, isSound);
}

void GemShopItem::Invalid() {
    _sound->PlaySoundFx(_unsuccessfulBuy, false, EnumPitch::Pitch1);
}

}  // namespace deepvein
