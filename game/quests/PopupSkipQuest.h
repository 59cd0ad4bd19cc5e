#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "framework/interfaces/IReward.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class CASRewardedAdBtn;
class Quest;
class RewardedGemBtn;

// Replaces the current quest by one of another kind, paid with a rewarded video or with gems.
// A refused payment leaves the popup open.
class PopupSkipQuest : public PopupBase, public IReward {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize();

    void Reward(bool isSound) override;
    void Invalid() override;

private:
    CASRewardedAdBtn* _rewardedAdBtn = nullptr;
    RewardedGemBtn* _rewardedGemBtn = nullptr;
    Quest* _quest = nullptr;
    bool _isSkipped = false;
};

}  // namespace deepvein
