#pragma once

// The sign-ins (refresh-token families) revoked while session tokens issued to them may still
// be alive, checked on every session token. Revocation itself is durable in the store; this is
// the quick answer the routes ask. One process keeps it in memory (MemoryRevocations); servers
// sharing a Redis see each other's revocations within a second (RedisRevocations).

#include <cstdint>
#include <string>

namespace deepvein::backend {

class SignInRevocations {
public:
    virtual ~SignInRevocations() = default;

    // `until`: Unix seconds after which no session token of the family can be alive.
    virtual void Revoke(const std::string& family, std::int64_t until) = 0;
    // Answered from memory, never waiting on I/O.
    virtual bool IsRevoked(const std::string& family, std::int64_t now) const = 0;
};

}  // namespace deepvein::backend
