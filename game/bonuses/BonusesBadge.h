#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class BonusesFactory;

// The mark on the main screen's bonuses button: shown at start while some bonus is open, gone
// once the button is pressed (the screen hides it) or every bonus has been granted.
class BonusesBadge : public engine::Component {
public:
    void Initialize(BonusesFactory& bonuses);

protected:
    void OnDestroy() override { _updateSubscription.Unsubscribe(); }

private:
    engine::Subscription _updateSubscription;
};

}  // namespace deepvein
