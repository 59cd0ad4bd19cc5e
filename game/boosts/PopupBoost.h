#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class Boost;
class BoostFactory;
class BoostItem;

// The boost offer: one common and one legendary boost, each taken by watching an interstitial
// ad. Closing without a choice sets the next offer a full pause away.
class PopupBoost : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(Boost& boostCommon, Boost& boostLegendary);
    // Bound to the close button.
    void SetCooldownAndClosePopup();

    BoostItem& BoostCommon() const { return *_boostCommon; }
    BoostItem& BoostLegendary() const { return *_boostLegendary; }

private:
    BoostItem* _boostCommon = nullptr;
    BoostItem* _boostLegendary = nullptr;
    BoostFactory* _boost = nullptr;
};

}  // namespace deepvein
