#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/auth/AccountCredentials.h"

namespace deepvein {

// The account choice the sign-in shows where a phone would show its own: asks the player for an
// e-mail and a password, or lets them cancel. Implemented by the game's dialog (and by a scripted
// chooser in tests and headless runs).
class IAccountChooser {
public:
    // The player's answer: credentials, or nothing when they cancelled.
    using Answer = std::function<void(std::optional<AccountCredentials>)>;

    virtual ~IAccountChooser() = default;

    // Asks; `answer` is called once, later, on the main thread (never inside Open). A question
    // still open is withdrawn first. `suggestedEmail` may prefill the e-mail field (may be empty).
    virtual void Open(const std::string& suggestedEmail, Answer answer) = 0;
    // Withdraws an open question without answering it; nothing happens when none is open.
    virtual void Close() = 0;
};

}  // namespace deepvein
