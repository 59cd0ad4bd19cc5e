#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "framework/values/BigValue.h"
#include "game/kit/Box.h"
#include "game/shops/ShopData.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class CASRewardedAdBtn;
class VideoAd;
class Gold;
class Localization;
class IMinersIncome;
class RewardedGemBtn;
class Sound;

// A gold pack of the shop: so many seconds of the miners' income, its amount following the
// income while the row exists, sold for a rewarded video and/or for gems.
class GoldShopItem : public engine::Component, public IReward {
public:
    struct Parts {
        engine::Text* reward = nullptr;
        CASRewardedAdBtn* adBtn = nullptr;  // null when the pack is not sold for a video
        RewardedGemBtn* gemBtn = nullptr;   // null when it is not sold for gems
    };

    // A row named after the pack filling `place`, with the buttons its data asks for. `data`
    // must outlive the row (the shop's catalogue does).
    static GoldShopItem& Template(ui::Box place, const GoldShopData& data);

    GoldShopItem(Parts parts, const GoldShopData& data) : _parts(parts), _goldShop(&data) {}

    // Wires the payment buttons that are active and shows the amount for the current income.
    GoldShopItem& Initialize();

    // The gold granted at income `allProfit` per second: that many seconds of it, or the bare
    // Reward while there is no income.
    BigValue GetReward(const BigValue& allProfit) const;

    // Granted after a payment (isSound) or a video: the amount at this moment's income.
    void Reward(bool isSound) override;
    void Invalid() override;

    const Parts& GetParts() const { return _parts; }
    bool IsAdWired() const { return _isAdWired; }
    bool IsGemWired() const { return _isGemWired; }

private:
    void RefreshReward(const BigValue& allProfit);

    Parts _parts;
    const GoldShopData* _goldShop;
    VideoAd* _ad = nullptr;
    Sound* _sound = nullptr;
    Gold* _gold = nullptr;
    IMinersIncome* _miners = nullptr;
    Localization* _lang = nullptr;
    std::shared_ptr<const engine::AudioClip> _unsuccessfulBuy;
    bool _isAdWired = false;
    bool _isGemWired = false;
    engine::Subscription _incomeUpdate;
    engine::Subscription _languageUpdate;
};

}  // namespace deepvein
