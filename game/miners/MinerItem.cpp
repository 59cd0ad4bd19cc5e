/*
 * Builds a miner's row in the list and keeps it in step with the game. Template creates the nodes,
 * then Initialize ties the row to its miner and panel; the update methods use those pointers, so
 * they must not run earlier. Changes arrive as events: a new level, a switched source or another
 * language redraws the whole row, while a new batch size redraws only the button. A purchase comes
 * back through Reward, which raises the level and so leads to the same redraw.
 */
#include "game/miners/MinerItem.h"

#include <string>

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
#include "game/kit/UiKit.h"
#include "game/miners/Miner.h"
#include "game/miners/MinersFactory.h"
#include "game/miners/MinersPanel.h"
#include "game/miners/RewardedMinerBtn.h"

namespace deepvein {
namespace {

constexpr float kBadgeWidth = 64.0f;
constexpr float kBadgeHeight = 26.0f;
constexpr float kLockSide = 44.0f;

}  // namespace

MinerItem& MinerItem::Template(engine::Node& parent, std::size_t index, float top, float width,
                               std::int32_t amount) {
    Parts parts;
    parts.row = ItemRow::Build(parent, "MinerItem" + std::to_string(index),
                               {0, top, width, ItemRow::kHeight}, "icons/gold.svg");
    engine::Node& row = *parts.row.node;

    parts.discount = &ui::Place(ui::Box(row, {4, 4, kBadgeWidth, kBadgeHeight}), "Discount");
    // The badge lies over the row, so neither its panel nor its label may catch presses. Half the
    // height as radius rounds its ends fully.
    ui::Panel(*parts.discount, Theme::kDanger, kBadgeHeight * 0.5f).SetRaycastTarget(false);
    ui::Label(ui::Place(*parts.discount, "Label"), "%", Theme::kSmallSize).SetRaycastTarget(false);
    // Hidden until UpdateDiscount finds the rope running.
    parts.discount->SetActive(false);

    // Over everything, and a press target of its own so a locked row cannot be bought.
    parts.blocker = &ui::Place(row, "Blocker");
    ui::Panel(*parts.blocker, Theme::kShade, Theme::kButtonRadius);
    // Half of what the lock leaves free goes on each side: in a row 300 wide, (300 - 44) / 2 puts
    // it 128 from the left.
    ui::Icon(ui::Box(*parts.blocker, {(width - kLockSide) * 0.5f,
                                      (ItemRow::kHeight - kLockSide) * 0.5f, kLockSide, kLockSide}),
             "Lock", "icons/lock.svg");

    auto& button = parts.row.button->GetNode().AddComponent<RewardedMinerBtn>(parts.row, amount);
    // The lambda refers to the component added just above, on the same node as the pressed button,
    // so that component has to stay there as long as the binding.
    parts.row.button->Bind([&button] { button.ClickBtn(); });
    return row.AddComponent<MinerItem>(parts, button);
}

MinerItem& MinerItem::Initialize(Miner& miner, MinersPanel& panel) {
    Game& game = *Game::Instance();
    _lang = &game.Lang();
    _sound = &game.Sound();
    _clips = game.Get<MinersFactory>().Purchase();
    _miner = &miner;
    _panel = &panel;
    auto refresh = [this] { OnUpdateItem(); };
    _subscriptions.push_back(miner.LevelUpEvent().Subscribe(refresh));
    // Taken from the factory, whose PostInitialize must have run by now; before that every pointer
    // is null and the row would follow no source.
    const MinerSources& sources = game.Get<MinersFactory>().Sources();
    // The minersSpeed source is left out because it changes how often gold is paid, not a figure
    // shown in this row.
    for (IMultiplierSource* source : {sources.respirator, sources.rope, sources.minersForce,
                                      sources.minersForceLegendary, sources.additionalMine}) {
        if (source != nullptr) {
            _subscriptions.push_back(source->SwitchEvent().Subscribe(refresh));
        }
    }
    _subscriptions.push_back(_lang->LocalizationEvent().Subscribe(refresh));
    // The name, level and profit lines do not depend on the batch size, so only the button, with
    // its price for the batch, is updated.
    _subscriptions.push_back(panel.AmountChangedEvent().Subscribe(
        [this](std::int32_t amount) { _button->UpdateButton(*_miner, amount); }));
    _parts.row.icon->SetSprite(miner.Data().Icon);
    // Events report later changes only, so the first state is drawn by hand.
    UpdateText();
    _button->Initialize(*this, miner);
    UpdateDiscount();
    // A miner not yet hired starts with its row hidden until ActivateItem. The lock is separate:
    // Initialize leaves it on even for a hired miner, and only UnblockedItem takes it off.
    if (miner.Level() == 0) {
        GetNode().SetActive(false);
    }
    return *this;
}

void MinerItem::ActivateItem() {
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
}

void MinerItem::UnblockedItem() {
    if (_parts.blocker->ActiveSelf()) {
        _parts.blocker->SetActive(false);
    }
}

// The batch size is read from the panel each time, as these events do not carry it.
void MinerItem::OnUpdateItem() {
    UpdateText();
    _button->UpdateButton(*_miner, _panel->Amount());
    UpdateDiscount();
}

void MinerItem::UpdateText() {
    _parts.row.name->SetValue(_lang->GetLocalized(_miner->Data().Name));
    // Before hiring, the name is shown but level and profit are masked. Returning here also keeps
    // the icon from getting the available colour below.
    if (_miner->Level() == 0) {
        _parts.row.level->SetValue("???");
        _parts.row.profit->SetValue("???");
        _parts.row.icon->SetColor(_unavailableColor);
        return;
    }
    _parts.row.level->SetValue(_lang->GetLocalized("Level") + ": " +
                               FormateNums::GetFormate(_miner->Level()));
    _parts.row.profit->SetValue("+" + FormateBigNums::GetFormate(_miner->Profit()) + " / " +
                                _lang->GetLocalized("Sss"));
    _parts.row.icon->SetColor(_availableColor);
}

void MinerItem::UpdateDiscount() {
    // Read from the miner's own copy of the sources, filled by MinerUpdate. No rope counts as no
    // discount.
    const IMultiplierSource* rope = _miner->Sources().rope;
    _parts.discount->SetActive(rope != nullptr && rope->IsRunning());
}

void MinerItem::Reward(bool /*isSound*/) {
    // Adds the whole batch chosen in the panel. No redraw is needed here, since Add raises
    // LevelUpEvent.
    _miner->Add(_panel->Amount());
    _sound->PlaySoundFx(_clips.successfulBuy, false, EnumPitch::Pitch1);
}

void MinerItem::Invalid() {
    _sound->PlaySoundFx(_clips.unsuccessfulBuy, false, EnumPitch::Pitch1);
}

void MinerItem::OnDisable() {
    // A highlight cut off midway would otherwise still be there when the row is shown again.
    _parts.row.lighting->Stop();
    _parts.row.bg->GetNode().SetAlpha(0.0f);
}

}  // namespace deepvein
