#pragma once

// Revoked sign-ins in this process's memory, each forgotten once its session tokens have all
// expired.

#include <mutex>
#include <unordered_map>

#include "server/identity/SignInRevocations.h"

namespace deepvein::backend {

class MemoryRevocations : public SignInRevocations {
public:
    void Revoke(const std::string& family, std::int64_t until) override;
    bool IsRevoked(const std::string& family, std::int64_t now) const override;

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, std::int64_t> _until;
    std::size_t _pruneAt = 1024;  // size at which expired entries are dropped next
};

}  // namespace deepvein::backend
