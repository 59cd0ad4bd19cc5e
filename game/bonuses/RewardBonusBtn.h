#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IConfirmation.h"
#include "game/bonuses/EnumBonus.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class BonusItem;

// A bonus row's claim button: asks first, and on "yes" has the row open its link.
class RewardBonusBtn : public engine::Component, public IConfirmation {
public:
    RewardBonusBtn(engine::Text& bonus, std::shared_ptr<const engine::AudioClip> click)
        : _bonus(&bonus), _click(std::move(click)) {}

    void Initialize(BonusItem& bonusItem, std::int32_t bonus, EnumBonus bonusType);
    // Bound to the button: the confirmation for this kind of bonus.
    void ClickBtn();
    void Confirmated() override;
    void SoundClick();

private:
    engine::Text* _bonus = nullptr;
    std::shared_ptr<const engine::AudioClip> _click;
    BonusItem* _bonusItem = nullptr;
    EnumBonus _bonusType = EnumBonus::Review;
};

}  // namespace deepvein
