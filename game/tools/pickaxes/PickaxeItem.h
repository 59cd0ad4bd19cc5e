#pragma once

#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/kit/ItemRow.h"
#include "game/kit/PurchaseClips.h"

namespace deepvein {

class Localization;
class Pickaxe;
class RewardedPickaxeBtn;
class Sound;

// The pickaxe's row in the tools panel: name, level, gold per tap and the buy button.
class PickaxeItem : public engine::Component, public IReward {
public:
    // Builds the row under `parent` at the top `top`, `width` wide.
    static PickaxeItem& Template(engine::Node& parent, float top, float width);

    PickaxeItem(const ItemRowParts& parts, RewardedPickaxeBtn& button)
        : _parts(parts), _button(&button) {}

    PickaxeItem& Initialize();

    void Reward(bool isSound) override;
    void Invalid() override;

    engine::AnimationPlayer& Lighting() const { return *_parts.lighting; }
    const ItemRowParts& Parts() const { return _parts; }

protected:
    void OnDisable() override;

private:
    void UpdateText();

    ItemRowParts _parts;
    RewardedPickaxeBtn* _button;
    Pickaxe* _pickaxe = nullptr;
    Localization* _lang = nullptr;
    deepvein::Sound* _sound = nullptr;
    PurchaseClips _clips;
    engine::Subscription _profitChange;
    engine::Subscription _localization;
};

}  // namespace deepvein
