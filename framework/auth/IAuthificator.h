#pragma once

#include <string>

#include "engine/events/EventView.h"

namespace deepvein {

// Who plays, as the game sees it: the sign-in that raises AuthEvent once a user is signed in,
// the account's e-mail and identifier, its session for the stores, and signing out.
// FirebaseAuthificator signs in against the identity service; where the game runs without one,
// a stand-in signs nobody in.
class IAuthificator {
public:
    virtual ~IAuthificator() = default;

    // Starts listening for the signed-in user (and asks for one when there is none).
    virtual void Initialize() = 0;
    // Signs out of everything and starts the game over.
    virtual void SignOut() = 0;

    // Raised each time a user becomes signed in, after the user is set.
    virtual engine::EventView<> AuthEvent() = 0;

    virtual bool IsSignedIn() const = 0;
    // Both empty while nobody is signed in.
    virtual const std::string& Email() const = 0;
    virtual const std::string& AuthUID() const = 0;
    // The session of the signed-in user, for the document store; empty without one.
    virtual std::string SessionToken() const = 0;
};

}  // namespace deepvein
