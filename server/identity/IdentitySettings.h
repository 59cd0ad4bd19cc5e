#pragma once

// Lifetimes and costs of the identity service.

#include <cstdint>

#include "server/identity/PasswordHasher.h"

namespace deepvein::backend {

struct IdentitySettings {
    static constexpr std::int64_t kMaxSessionSeconds = 15 * 60;

    std::int64_t SessionSeconds = kMaxSessionSeconds;  // clamped to kMaxSessionSeconds
    std::int64_t IdTokenSeconds = 5 * 60;
    std::int64_t RefreshSeconds = 30 * 24 * 60 * 60;
    PasswordCost Cost = PasswordCost::Interactive();
};

}  // namespace deepvein::backend
