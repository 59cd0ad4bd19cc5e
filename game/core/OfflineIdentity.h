#pragma once

// Who plays where the game runs without a backend (the test and development mode): nobody. No
// one signs in, so none of its events is ever raised, the account lines are empty and signing out
// has nothing to end.

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "framework/auth/IAuthificator.h"

namespace deepvein {

class OfflineIdentity : public engine::Component, public IAuthificator {
public:
    void Initialize() override {}
    void SignOut() override {}

    engine::EventView<> AuthEvent() override { return engine::EventView(_authEvent); }
    engine::EventView<> SignInStoppedEvent() override { return engine::EventView(_authEvent); }
    engine::EventView<> SessionLostEvent() override { return engine::EventView(_authEvent); }
    bool IsSessionLost() const override { return false; }
    void SignInAgain() override {}

    bool IsSignedIn() const override { return false; }
    const std::string& Email() const override { return _none; }
    const std::string& AuthUID() const override { return _none; }
    std::string SessionToken() const override { return {}; }

private:
    engine::Event<> _authEvent;
    std::string _none;
};

}  // namespace deepvein
