#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/kit/Box.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class CASRewardedAdBtn;
class VideoAd;
class Equipment;
class RewardedGemBtn;
class Sound;

// One offer of the equipment popup: a number of seconds for a piece, paid for by watching a
// rewarded advertisement or with gems, whichever button the offer was built with.
class EquipmentUseItem : public engine::Component, public IReward {
public:
    enum class Payment { Ad, Gems };

    // Builds the offer named `name` filling `place`: its text and its one button.
    static EquipmentUseItem& Template(ui::Box place, std::string name, Payment payment);

    EquipmentUseItem(engine::Text& description, CASRewardedAdBtn* adBtn, RewardedGemBtn* gemBtn)
        : _description(&description), _adBtn(adBtn), _gemBtn(gemBtn) {}

    // `reward` seconds of `equipment`, shown (after a "+") and granted as `description`.
    void Initialize(Equipment& equipment, std::int32_t reward, std::string description);

    // A finished advertisement (without sound) or paid gems (with): the time is granted.
    void Reward(bool isSound) override;
    // Too few gems, or no advertisement to show.
    void Invalid() override;

    std::int32_t Seconds() const { return _reward; }

private:
    engine::Text* _description;
    CASRewardedAdBtn* _adBtn;
    RewardedGemBtn* _gemBtn;
    std::shared_ptr<const engine::AudioClip> _unsuccessfulBuy;
    Equipment* _equipment = nullptr;
    VideoAd* _ad = nullptr;
    deepvein::Sound* _sound = nullptr;
    std::int32_t _reward = 0;
    std::string _rewardDescription;
};

}  // namespace deepvein
