#pragma once

#include <memory>
#include <utility>

#include "engine/scene/Node.h"
#include "framework/values/BigValue.h"
#include "game/popups/PopupBase.h"

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class OfflineEarningItem;

// The gold the miners mined while the player was away, offered three ways: as it is, multiplied
// after a rewarded video, or multiplied more for gems. The offer is counted once, when the popup
// opens; a popup with nothing to offer closes itself silently.
class PopupOfflineEarnings : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize();
    // Bound to the header's close button: the free option, with its sound.
    void ClaimReward();

    // True the first time only: the one grant this popup allows.
    bool TakeClaim() { return !std::exchange(_claimed, true); }
    const BigValue& Profit() const { return _profit; }

private:
    OfflineEarningItem* _freeItem = nullptr;
    OfflineEarningItem* _adItem = nullptr;
    OfflineEarningItem* _gemItem = nullptr;
    engine::Text* _time = nullptr;
    BigValue _profit;
    bool _claimed = false;
};

}  // namespace deepvein
