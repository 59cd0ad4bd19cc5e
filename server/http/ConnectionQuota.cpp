/*
 * Counts open places per address in a map under a mutex. Take raises a count and hands out a Slot,
 * whose release lowers it through Give. A Slot holds a plain pointer, so the quota must outlive
 * it, and a move nulls the source so that the place is given back once.
 */
#include "server/http/ConnectionQuota.h"

#include <algorithm>
#include <cassert>

namespace deepvein::backend {

ConnectionQuota::Slot::Slot(Slot&& other) noexcept
    : _quota(std::exchange(other._quota, nullptr)), _address(std::move(other._address)) {}

ConnectionQuota::Slot& ConnectionQuota::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        Release();
        _quota = std::exchange(other._quota, nullptr);
        _address = std::move(other._address);
    }
    return *this;
}

ConnectionQuota::Slot::~Slot() {
    Release();
}

void ConnectionQuota::Slot::Release() {
    if (_quota != nullptr) {
        std::exchange(_quota, nullptr)->Give(_address);
    }
}

ConnectionQuota::ConnectionQuota(std::size_t perAddress)
    : _perAddress(std::max<std::size_t>(1, perAddress)) {}

ConnectionQuota::~ConnectionQuota() {
    assert(_held.empty() && "a connection outlived its quota");
}

std::optional<ConnectionQuota::Slot> ConnectionQuota::Take(const std::string& address) {
    std::lock_guard lock(_mutex);
    // A new address starts at 0. With a limit of 2, two calls succeed and the third returns
    // nothing, leaving the count at 2.
    std::size_t& held = _held[address];
    if (held >= _perAddress) {
        return std::nullopt;
    }
    ++held;
    // The temporary Slot dies while the lock is held; moved from, it skips Give, which would lock
    // the same mutex again.
    return Slot(*this, address);
}

void ConnectionQuota::Give(const std::string& address) {
    std::lock_guard lock(_mutex);
    const auto it = _held.find(address);
    assert(it != _held.end() && it->second > 0);
    if (--it->second == 0) {
        _held.erase(it);
    }
}

}  // namespace deepvein::backend
