#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "framework/interfaces/IReward.h"
#include "game/ui/Box.h"

namespace deepvein::engine {
class Image;
}

namespace deepvein {

class Boost;
class CASInterstitialAdBtn;
class PopupBoost;

// One choice of the boost popup: the boost's picture and its interstitial-ad button, labelled
// with the name, the coloured multiplier and the time. Watching the ad grants the boost.
class BoostItem : public engine::Component, public IReward {
public:
    // The item filling `place`; `bonusColor` colours its multiplier.
    static BoostItem& Template(ui::Box place, std::string name, engine::Color bonusColor);

    BoostItem(engine::Image& icon, CASInterstitialAdBtn& adsBtn, engine::Color bonusColor)
        : _icon(&icon), _adsBtn(&adsBtn), _bonusColor(bonusColor) {}

    void Initialize(Boost& boost, PopupBoost& popup);

    // After the ad: the boost runs and the popup closes, silently (an ad grants without sound).
    void Reward(bool isSound) override;
    // The ad failed or was not loaded: no boost, and the popup closes silently.
    void Invalid() override;

    // "<color=#RRGGBB>x{bonus}</color>", the colour without alpha.
    static std::string MultiplierText(engine::Color color, std::int32_t bonus);
    const Boost* GetBoost() const { return _boost; }
    CASInterstitialAdBtn& AdsBtn() const { return *_adsBtn; }

private:
    engine::Image* _icon = nullptr;
    CASInterstitialAdBtn* _adsBtn = nullptr;
    engine::Color _bonusColor;
    Boost* _boost = nullptr;
    PopupBoost* _popup = nullptr;
};

}  // namespace deepvein
