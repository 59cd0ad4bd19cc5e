#pragma once

#include <optional>
#include <string_view>

#include "framework/auth/SignInFailure.h"

namespace deepvein {

// The identity service's rules for an e-mail and a password, checked before anything is sent,
// so a mistyped address or a short password is explained at once and costs no attempt.
class CredentialRules {
public:
    static constexpr std::size_t kMinPasswordCharacters = 8;
    static constexpr std::size_t kMaxPasswordBytes = 1024;
    static constexpr std::size_t kMaxEmailBytes = 254;

    // What is wrong with them, the e-mail first; nothing when the service may take them.
    static std::optional<SignInFailure> Check(std::string_view email, std::string_view password);
};

}  // namespace deepvein
