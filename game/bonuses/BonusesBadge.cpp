/*
 * Shows the mark if a bonus is open at Initialize; later updates can only hide it, never bring it
 * back.
 */
#include "game/bonuses/BonusesBadge.h"

#include "engine/scene/Node.h"
#include "game/bonuses/BonusesFactory.h"

namespace deepvein {

void BonusesBadge::Initialize(BonusesFactory& bonuses) {
    GetNode().SetActive(bonuses.AnyOpen());
    _updateSubscription = bonuses.UpdateEvent().Subscribe([this, &bonuses] {
        if (!bonuses.AnyOpen()) {
            GetNode().SetActive(false);
        }
    });
}

}  // namespace deepvein
