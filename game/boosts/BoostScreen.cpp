/*
 * Passes each display request on to the main screen's canvas once Attach has set it. Earlier
 * requests are dropped, not queued, so whoever attaches the canvas must set the bars again.
 */
#include "game/boosts/BoostScreen.h"

#include "engine/ui/Slider.h"
#include "game/boosts/ActiveBoost.h"
#include "game/core/BoostBars.h"

namespace deepvein {

void BoostScreen::SetTapCounter(float share) {
    if (_canvas != nullptr) {
        _canvas->TapCounterBar().SetValue(share);
    }
}

void BoostScreen::SetTimerBonus(float share) {
    if (_canvas != nullptr) {
        _canvas->TimeBonusBar().SetValue(share);
    }
}

void BoostScreen::ShowSeismograph() {
    if (_canvas != nullptr) {
        _canvas->SismographEnable();
    }
}

void BoostScreen::SwitchButtons(bool isActive) {
    if (_canvas != nullptr) {
        _canvas->SwitchBtns(isActive);
    }
}

void BoostScreen::ShowRunning(Boost& boost) {
    if (_canvas != nullptr) {
        ActiveBoost::Spawn(_canvas->BoostActiveBar()).Initialize(boost);
    }
}

// Callers have to check for null: BoostOffers then puts its offer off, and GoldShowers keeps its
// drops waiting.
engine::Node* BoostScreen::OfferBar() const {
    return _canvas != nullptr ? &_canvas->BoostBar() : nullptr;
}

engine::Node* BoostScreen::DropArea() const {
    return _canvas != nullptr ? &_canvas->TapCounterSpawn() : nullptr;
}

}  // namespace deepvein
