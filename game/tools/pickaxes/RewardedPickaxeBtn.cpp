/*
 * Runs the pickaxe row's buy button: Initialize ties it to a reward target, a pickaxe and the gold
 * store, and subscribes to gold changes. A gold change refreshes only the button's look, so
 * UpdateButton has to be called whenever the pickaxe's price or factor changes. A click hands the
 * reward target and the current cost to Gold.
 */
#include "game/tools/pickaxes/RewardedPickaxeBtn.h"

#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/interfaces/IReward.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/tools/pickaxes/Pickaxe.h"

namespace deepvein {

void RewardedPickaxeBtn::Initialize(IReward& reward, Pickaxe& pickaxe) {
    _reward = &reward;
    _pickaxe = &pickaxe;
    _gold = &Game::Instance()->Get<Gold>();
    _goldUpdate = _gold->UpdateEvent().Subscribe([this] { OnButtonUpdate(); });
    _isInitialized = true;
    UpdateButton(pickaxe);
}

void RewardedPickaxeBtn::UpdateButton(const Pickaxe& pickaxe) {
    _parts.cost->SetValue(FormateBigNums::GetFormate(pickaxe.Cost()));
    _parts.second->SetValue("x" + FormateBigNums::GetFormate(BigValue(pickaxe.Data().Profit)));
    OnButtonUpdate();
}

void RewardedPickaxeBtn::ClickBtn() {
    _gold->SubWrapper(*_reward, _pickaxe->Cost());
}

// Enabling may come before Initialize, while _gold and _pickaxe are still null; the flag keeps
// OnButtonUpdate from using them.
void RewardedPickaxeBtn::OnEnable() {
    if (_isInitialized) {
        OnButtonUpdate();
    }
}

void RewardedPickaxeBtn::OnButtonUpdate() {
    _look.Apply(_gold->HasKey(_pickaxe->Cost()), *_parts.buttonFace, *_parts.buttonIcon,
                *_parts.cost, *_parts.second);
}

}  // namespace deepvein
