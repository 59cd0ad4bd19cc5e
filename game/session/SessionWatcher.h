#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

namespace deepvein {

class IAuthificator;

// Tells the player when this run's sign-in is lost mid-game: opens the session-lost popup, once
// while one is already up.
class SessionWatcher : public engine::Component {
public:
    void Initialize(IAuthificator& auth);

private:
    void OnSessionLost();

    engine::Subscription _lost;
};

}  // namespace deepvein
