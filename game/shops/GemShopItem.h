#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/kit/Box.h"
#include "game/shops/ShopData.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class CASRewardedAdBtn;
class VideoAd;
class Gem;
class Localization;
class Sound;

// A gem pack of the shop, granted for a rewarded video.
class GemShopItem : public engine::Component, public IReward {
public:
    struct Parts {
        engine::Text* reward = nullptr;
        CASRewardedAdBtn* adBtn = nullptr;
    };

    // A row named after the pack filling `place`; `data` must outlive it.
    static GemShopItem& Template(ui::Box place, const GemShopData& data);

    GemShopItem(Parts parts, const GemShopData& data) : _parts(parts), _gemShop(&data) {}

    // Wires the ad button if it is active and shows the gems granted.
    GemShopItem& Initialize();

    void Reward(bool isSound) override;
    void Invalid() override;

    const Parts& GetParts() const { return _parts; }
    bool IsAdWired() const { return _isAdWired; }

private:
    Parts _parts;
    const GemShopData* _gemShop;
    VideoAd* _ad = nullptr;
    Gem* _gem = nullptr;
    Sound* _sound = nullptr;
    Localization* _lang = nullptr;
    std::shared_ptr<const engine::AudioClip> _unsuccessfulBuy;
    bool _isAdWired = false;
    engine::Subscription _languageUpdate;
};

}  // namespace deepvein
