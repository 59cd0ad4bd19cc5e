/*
 * Shows the pickaxe in a list row and acts as the receiver of its purchase. A press goes to
 * RewardedPickaxeBtn, which hands this row to the gold as the IReward to call. Reward raises the
 * level, the pickaxe then announces new values, and the subscription made in Initialize redraws
 * the texts and the button.
 */
#include "game/tools/pickaxes/PickaxeItem.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/format/FormateNums.h"
#include "framework/localization/Localization.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/tools/pickaxes/Pickaxe.h"
#include "game/tools/pickaxes/PickaxeFactory.h"
#include "game/tools/pickaxes/RewardedPickaxeBtn.h"

namespace deepvein {

PickaxeItem& PickaxeItem::Template(engine::Node& parent, float top, float width) {
    ItemRowParts parts =
        ItemRow::Build(parent, "PickaxeItem", {0, top, width, ItemRow::kHeight}, "icons/gold.svg");
    // The button component sits on the button's own node and shares the row's parts, so it can
    // write the price labels.
    auto& button = parts.button->GetNode().AddComponent<RewardedPickaxeBtn>(parts);
    parts.button->Bind([&button] { button.ClickBtn(); });
    return parts.node->AddComponent<PickaxeItem>(parts, button);
}

PickaxeItem& PickaxeItem::Initialize() {
    Game& game = *Game::Instance();
    auto& factory = game.Get<PickaxeFactory>();
    _pickaxe = &factory.Pickaxe();
    _lang = &game.Lang();
    _sound = &game.Sound();
    _clips = factory.Clips();
    _parts.icon->SetSprite(_pickaxe->Data().Icon);
    // Fires for multipliers starting or stopping as well as for bought levels. The button update
    // reads the gold that its Initialize sets, so no change may arrive before that has run.
    _profitChange = _pickaxe->ProfitChangeEvent().Subscribe([this] {
        UpdateText();
        _button->UpdateButton(*_pickaxe);
    });
    // A language change redraws the row's texts alone, since the button's labels are built from
    // numbers.
    _localization = _lang->LocalizationEvent().Subscribe([this] { UpdateText(); });
    UpdateText();
    _button->Initialize(*this, *_pickaxe);
    return *this;
}

void PickaxeItem::UpdateText() {
    _parts.name->SetValue(_lang->GetLocalized(_pickaxe->Data().Name));
    _parts.level->SetValue(_lang->GetLocalized("Level") + ": " +
                           FormateNums::GetFormate(_pickaxe->Level()));
    _parts.profit->SetValue("+" + FormateBigNums::GetFormate(_pickaxe->Profit()) + " / " +
                            _lang->GetLocalized("Tap"));
}

void PickaxeItem::Reward(bool /*isSound*/) {
    // Add raises the profit change before it returns, so the row already shows the new level when
    // the sound starts.
    _pickaxe->Add();
    _sound->PlaySoundFx(_clips.successfulBuy, false, EnumPitch::Pitch1);
}

void PickaxeItem::Invalid() {
    _sound->PlaySoundFx(_clips.unsuccessfulBuy, false, EnumPitch::Pitch1);
}

void PickaxeItem::OnDisable() {
    // A flash running when the panel closes must not be there when it opens again.
    _parts.lighting->Stop();
    // Stopping the clip may leave the background partly visible, so its alpha is set to 0 by hand.
    _parts.bg->GetNode().SetAlpha(0.0f);
}

}  // namespace deepvein
