#pragma once

#include <cstdint>
#include <string>

#include "framework/auth/AuthUser.h"

namespace deepvein {

// What the identity service grants on a sign-in or a refresh.
struct SessionGrant {
    AuthUser user;
    std::string sessionToken;    // sent on every protected request
    std::string refreshToken;    // spent by the next refresh; the one thing remembered on disk
    std::int64_t expiresIn = 0;  // seconds the session token lives
};

}  // namespace deepvein
