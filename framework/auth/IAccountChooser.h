#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/auth/AccountCredentials.h"
#include "framework/auth/SignInFailure.h"

namespace deepvein {

// What the account choice is asked with: the e-mail to show (the one typed before, or the last
// account; may be empty) and, when the last try failed, why.
struct AccountChoice {
    std::string suggestedEmail;
    std::optional<SignInFailure> failure;
};

// The account choice the sign-in shows where a phone would show its own: asks the player for an
// e-mail and a password, or lets them cancel. Implemented by the game's dialog (and by a scripted
// chooser in tests and headless runs).
class IAccountChooser {
public:
    // The player's answer: credentials, or nothing when they cancelled.
    using Answer = std::function<void(std::optional<AccountCredentials>)>;

    virtual ~IAccountChooser() = default;

    // Asks; `answer` is called once, later, on the main thread (never inside Open). A question
    // still open is answered no more and is replaced. After credentials, the choice may stay on
    // screen, waiting, until the next Open (the sign-in failed) or Close (it succeeded).
    virtual void Open(const AccountChoice& choice, Answer answer) = 0;
    // Withdraws the choice without answering; nothing happens when none is open.
    virtual void Close() = 0;
};

}  // namespace deepvein
