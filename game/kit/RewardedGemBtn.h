#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/kit/Box.h"
#include "game/kit/Theme.h"

namespace deepvein::engine {
class Image;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Gem;
class IReward;

// A button that pays a price in gems for its owner's reward (a gold pack, an equipment piece,
// a quest skip); bright while the player can pay, dim otherwise, and pressable either way: too
// few gems refuse and offer the gem shop.
class RewardedGemBtn : public engine::Component {
public:
    struct Parts {
        engine::Image* button = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* cost = nullptr;
    };
    struct Look {
        engine::Color availableColor = Theme::kGem;
        engine::Color unavailableColor = Theme::kUnavailable;
        engine::Color availableText = Theme::kTextOnGold;
        engine::Color unavailableText = Theme::kText;
    };

    // Builds the button (gem icon and price) filling `place` under `name`, bound to ClickBtn.
    static RewardedGemBtn& Template(ui::Box place, std::string name = "GemBtn");

    explicit RewardedGemBtn(Parts parts) : _parts(parts) {}
    RewardedGemBtn(Parts parts, Look look) : _parts(parts), _look(look) {}

    // `reward` is granted (Reward(true)) once `gemCost` gems are paid; it must outlive the button.
    void Initialize(IReward& reward, std::int32_t gemCost);
    // Bound to the button.
    void ClickBtn();

    std::int32_t GemCost() const { return _gemCost; }
    // Whether the player holds the price, as the colours show it.
    bool IsAvailable() const { return _isAvailable; }

protected:
    // The amount may have changed while the button was hidden.
    void OnEnable() override;

private:
    void Refresh();

    Parts _parts;
    Look _look;
    Gem* _gem = nullptr;
    IReward* _reward = nullptr;
    std::int32_t _gemCost = 0;
    bool _isAvailable = false;
    bool _isInitialized = false;
    engine::Subscription _gemUpdate;
};

}  // namespace deepvein
