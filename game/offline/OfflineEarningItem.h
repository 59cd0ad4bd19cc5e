#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "framework/values/BigValue.h"
#include "game/kit/Box.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class CASRewardedAdBtn;
class PopupOfflineEarnings;
class RewardedFreeBtn;
class RewardedGemBtn;

// One way to take the gold mined while away: free, after a rewarded video, or for gems. Its
// row has exactly one of the three buttons.
class OfflineEarningItem : public engine::Component, public IReward {
public:
    enum class Kind { Free, Ad, Gem };
    struct Parts {
        engine::Text* description = nullptr;
        RewardedFreeBtn* freeBtn = nullptr;
        CASRewardedAdBtn* adBtn = nullptr;
        RewardedGemBtn* gemBtn = nullptr;
    };

    // Builds the row named `name` filling `place`, with the button of `kind`.
    static OfflineEarningItem& Template(ui::Box place, std::string name, Kind kind);

    explicit OfflineEarningItem(Parts parts) : _parts(parts) {}

    void Initialize(PopupOfflineEarnings& popup, BigValue reward, std::int32_t gemCost);

    // Adds the gold with its reward popup and closes the offline popup.
    void Reward(bool isSound) override;
    // The video or the payment failed: the refusal sound, and the popup stays.
    void Invalid() override;

    const BigValue& RewardAmount() const { return _reward; }

private:
    Parts _parts;
    BigValue _reward;
    PopupOfflineEarnings* _popup = nullptr;
};

}  // namespace deepvein
