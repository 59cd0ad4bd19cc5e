#include "server/identity/MemoryRevocations.h"

#include <algorithm>

namespace deepvein::backend {

void MemoryRevocations::Revoke(const std::string& family, std::int64_t until) {
    std::lock_guard lock(_mutex);
    std::int64_t& kept = _until[family];
    kept = std::max(kept, until);
    if (_until.size() >= _pruneAt) {
        // `until` is about now plus a session's life, so an entry that ended a day before it
        // is certainly dead.
        const std::int64_t dead = until - 24 * 60 * 60;
        std::erase_if(_until, [dead](const auto& item) { return item.second < dead; });
        _pruneAt = std::max<std::size_t>(1024, _until.size() * 2);
    }
}

bool MemoryRevocations::IsRevoked(const std::string& family, std::int64_t now) const {
    std::lock_guard lock(_mutex);
    auto it = _until.find(family);
    return it != _until.end() && it->second > now;
}

}  // namespace deepvein::backend
