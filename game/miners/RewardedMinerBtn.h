#pragma once

#include <cstdint>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/kit/BuyButtonLook.h"
#include "game/kit/ItemRow.h"

namespace deepvein {

class Gold;
class IReward;
class Localization;
class Miner;

// A miner row's gold button: the price of the chosen batch of levels and the profit after it.
class RewardedMinerBtn : public engine::Component {
public:
    RewardedMinerBtn(const ItemRowParts& parts, std::int32_t amount, BuyButtonLook look = {})
        : _parts(parts), _look(look), _amount(amount) {}

    void Initialize(IReward& reward, Miner& miner);
    void UpdateButton(const Miner& miner, std::int32_t amount);
    // Bound to the button.
    void ClickBtn();

    std::int32_t Amount() const { return _amount; }

protected:
    void OnEnable() override;

private:
    void OnUpdate();

    ItemRowParts _parts;
    BuyButtonLook _look;
    std::int32_t _amount;
    IReward* _reward = nullptr;
    Gold* _gold = nullptr;
    Localization* _lang = nullptr;
    Miner* _miner = nullptr;
    engine::Subscription _goldUpdate;
    bool _isInitialized = false;
};

}  // namespace deepvein
