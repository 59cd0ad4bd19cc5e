/*
 * Puts the component on a text button's own node and binds the click to it, so a click calls
 * Reward(true) on the reward set by Initialize.
 */
#include "game/offline/RewardedFreeBtn.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/interfaces/IReward.h"
#include "game/kit/UiKit.h"

namespace deepvein {

RewardedFreeBtn& RewardedFreeBtn::Template(ui::Box place, std::string key, std::string name) {
    engine::Button& button =
        ui::TextButton(place, std::move(name), std::move(key), Theme::kGold, Theme::kTextOnGold);
    auto& freeBtn = button.GetNode().AddComponent<RewardedFreeBtn>();
    button.Bind([&freeBtn] { freeBtn.ClickBtn(); });
    return freeBtn;
}

void RewardedFreeBtn::ClickBtn() {
    // Null until Initialize has run; a click before that grants nothing.
    if (_reward != nullptr) {
        _reward->Reward(true);
    }
}

}  // namespace deepvein
