#pragma once

#include <cstdint>

namespace deepvein {

// Why a sign-in the player asked for did not succeed, in terms the account choice can explain
// to them. Never carries what was typed.
enum class SignInProblem {
    WrongCredentials,  // no account with this e-mail and password
    PasswordLength,    // outside the service's 8 to 1024 characters
    EmailForm,         // empty, or not shaped like an address
    TooManyAttempts,   // locked for a while; see retryAfterSeconds
    Unreachable,       // no answer from the service, or it failed itself
    Refused,           // any other refusal
};

struct SignInFailure {
    SignInProblem problem = SignInProblem::Refused;
    // TooManyAttempts: how long to wait, when the service said; 0 when it did not.
    std::int64_t retryAfterSeconds = 0;

    friend bool operator==(const SignInFailure&, const SignInFailure&) = default;
};

}  // namespace deepvein
