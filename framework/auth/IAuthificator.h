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
    // Raised when the account choice ended without a user and will not ask again by itself
    // (cancelled, or a failure the player cannot correct there).
    virtual engine::EventView<> SignInStoppedEvent() = 0;
    // Raised when the signed-in account's session cannot be renewed (revoked by another device,
    // expired). The account stays this run's (Email, AuthUID) and nothing signs in by itself.
    virtual engine::EventView<> SessionLostEvent() = 0;
    virtual bool IsSessionLost() const = 0;
    // Asks for an account again: after SignInStopped, or to renew a lost session (its e-mail
    // suggested). Signing in there as another account starts the game over from that account.
    virtual void SignInAgain() = 0;

    // An account is this run's: signed in, or its session lost.
    virtual bool IsSignedIn() const = 0;
    // Both empty while nobody is signed in.
    virtual const std::string& Email() const = 0;
    virtual const std::string& AuthUID() const = 0;
    // The session of the signed-in user, for the document store; empty without one.
    virtual std::string SessionToken() const = 0;
};

}  // namespace deepvein
