/*
 * Applies the sign-in and account-creation limits through a shared Throttle that holds the counts;
 * the creation rule lives here because its limit is set at construction.
 */
#include "server/identity/LoginThrottle.h"

#include <algorithm>
#include <cassert>

namespace deepvein::backend {

LoginThrottle::LoginThrottle(Throttle& throttle, std::size_t accountsPerAddressHour)
    : _throttle(throttle),
      _creationRule{"creation", accountsPerAddressHour, std::chrono::hours(1),
                    std::chrono::hours(1)} {
    assert(accountsPerAddressHour >= 1);
}

std::chrono::milliseconds LoginThrottle::RetryAfter(const std::string& account,
                                                    const std::string& address) {
    // Either lock alone refuses the caller, so the longer wait is the answer: 20 s left on the
    // account and 300 s on the address give 300 s.
    return std::max(_throttle.RetryAfter(kAccountRule, account),
                    _throttle.RetryAfter(kAddressRule, address));
}

void LoginThrottle::RecordFailure(const std::string& account, const std::string& address) {
    // One failure counts twice, so guesses spread over many accounts still add up on their
    // address.
    _throttle.Record(kAccountRule, account);
    _throttle.Record(kAddressRule, address);
}

void LoginThrottle::RecordSuccess(const std::string& account) {
    _throttle.Clear(kAccountRule, account);
}

std::chrono::milliseconds LoginThrottle::CreationRetryAfter(const std::string& address) {
    return _throttle.RetryAfter(_creationRule, address);
}

bool LoginThrottle::RecordCreation(const std::string& address) {
    return _throttle.Record(_creationRule, address);
}

}  // namespace deepvein::backend
