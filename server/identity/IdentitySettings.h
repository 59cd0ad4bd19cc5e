#pragma once

// Lifetimes, costs and limits of the identity service.

#include <cstddef>
#include <cstdint>

#include "server/identity/PasswordHasher.h"

namespace deepvein::backend {

struct IdentitySettings {
    static constexpr std::int64_t kMaxSessionSeconds = 15 * 60;

    std::int64_t SessionSeconds = kMaxSessionSeconds;  // clamped to kMaxSessionSeconds
    std::int64_t IdTokenSeconds = 5 * 60;
    std::int64_t RefreshSeconds = 30 * 24 * 60 * 60;
    // A refresh token presented again this soon after its refresh gets that refresh's answer
    // (two devices of one sign-in refreshing at once); later, it revokes the sign-in. 0: never.
    std::int64_t RefreshGraceSeconds = 10;
    // New accounts one connection address may create per hour.
    std::size_t AccountsPerAddressHour = 20;
    PasswordCost Cost = PasswordCost::Standard();
};

}  // namespace deepvein::backend
