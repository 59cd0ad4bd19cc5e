/*
 * Keeps a miner row's buy button showing the price, the profit and whether the gold is enough.
 * Initialize stores what the other methods need, UpdateButton writes the texts for a batch size,
 * and OnUpdate refreshes the look after gold changes and on enabling.
 */
#include "game/miners/RewardedMinerBtn.h"

#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/interfaces/IReward.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/miners/Miner.h"

namespace deepvein {

void RewardedMinerBtn::Initialize(IReward& reward, Miner& miner) {
    Game& game = *Game::Instance();
    _reward = &reward;
    _gold = &game.Get<Gold>();
    _lang = &game.Lang();
    _miner = &miner;
    _goldUpdate = _gold->UpdateEvent().Subscribe([this] { OnUpdate(); });
    _isInitialized = true;
    UpdateButton(miner, _amount);
}

void RewardedMinerBtn::UpdateButton(const Miner& miner, std::int32_t amount) {
    // Remembered so that later gold updates and clicks price the same batch as the label.
    _amount = amount;
    _parts.cost->SetValue(FormateBigNums::GetFormate(miner.GetCost(_amount)));
    _parts.second->SetValue(FormateBigNums::GetFormate(miner.GetProfit(_amount)) + "/" +
                            _lang->GetLocalized("Sss"));
    OnUpdate();
}

void RewardedMinerBtn::ClickBtn() {
    _gold->SubWrapper(*_reward, _miner->GetCost(_amount));
}

void RewardedMinerBtn::OnEnable() {
    // Enabling can come before Initialize, while _gold and _miner are still null.
    if (_isInitialized) {
        OnUpdate();
    }
}

void RewardedMinerBtn::OnUpdate() {
    _look.Apply(_gold->HasKey(_miner->GetCost(_amount)), *_parts.buttonFace, *_parts.buttonIcon,
                *_parts.cost, *_parts.second);
}

}  // namespace deepvein
