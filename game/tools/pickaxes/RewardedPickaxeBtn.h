#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/kit/BuyButtonLook.h"
#include "game/kit/ItemRow.h"

namespace deepvein {

class Gold;
class IReward;
class Pickaxe;

// The pickaxe row's gold button: shows the next level's price and the growth factor, and pays
// for the level through the row.
class RewardedPickaxeBtn : public engine::Component {
public:
    explicit RewardedPickaxeBtn(const ItemRowParts& parts, BuyButtonLook look = {})
        : _parts(parts), _look(look) {}

    void Initialize(IReward& reward, Pickaxe& pickaxe);
    void UpdateButton(const Pickaxe& pickaxe);
    // Bound to the button.
    void ClickBtn();

protected:
    void OnEnable() override;

private:
    void OnButtonUpdate();

    ItemRowParts _parts;
    BuyButtonLook _look;
    IReward* _reward = nullptr;
    Gold* _gold = nullptr;
    Pickaxe* _pickaxe = nullptr;
    engine::Subscription _goldUpdate;
    bool _isInitialized = false;
};

}  // namespace deepvein
