#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/kit/ItemRow.h"
#include "game/kit/PurchaseClips.h"
#include "game/kit/Theme.h"

namespace deepvein {

class Localization;
class Miner;
class MinersPanel;
class RewardedMinerBtn;
class Sound;

// One miner's row: icon tinted by hire state, name, level and profit lines, the buy button, a
// lock overlay until the miner before it is hired and a discount badge while the rope runs.
class MinerItem : public engine::Component, public IReward {
public:
    struct Parts {
        ItemRowParts row;
        engine::Node* blocker = nullptr;
        engine::Node* discount = nullptr;
    };

    // Row `index` of the list, named "MinerItem<index>".
    static MinerItem& Template(engine::Node& parent, std::size_t index, float top, float width,
                               std::int32_t amount);

    MinerItem(const Parts& parts, RewardedMinerBtn& button) : _parts(parts), _button(&button) {}

    MinerItem& Initialize(Miner& miner, MinersPanel& panel);
    // Shows the row if hidden.
    void ActivateItem();
    // Hides the lock overlay if shown.
    void UnblockedItem();

    void Reward(bool isSound) override;
    void Invalid() override;

    engine::AnimationPlayer& Lighting() const { return *_parts.row.lighting; }
    const Parts& GetParts() const { return _parts; }
    RewardedMinerBtn& Button() const { return *_button; }

protected:
    void OnDisable() override;

private:
    void OnUpdateItem();
    void UpdateText();
    void UpdateDiscount();

    Parts _parts;
    RewardedMinerBtn* _button;
    engine::Color _availableColor = engine::Color::White();
    engine::Color _unavailableColor = Theme::kUnavailable;
    Localization* _lang = nullptr;
    deepvein::Sound* _sound = nullptr;
    PurchaseClips _clips;
    Miner* _miner = nullptr;
    MinersPanel* _panel = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
