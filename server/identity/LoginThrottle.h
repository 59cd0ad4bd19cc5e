#pragma once

// The sign-in limits, kept by a Throttle: after 5 failed sign-ins within a minute an account is
// locked for a minute; after 10 within ten minutes a remote address is locked for ten minutes;
// and an address that created the set number of accounts within an hour creates no more for an
// hour. The address is the connection's, never a header's.

#include <chrono>
#include <cstddef>
#include <string>

#include "server/identity/Throttle.h"

namespace deepvein::backend {

class LoginThrottle {
public:
    static constexpr ThrottleRule kAccountRule{"account", 5, std::chrono::minutes(1),
                                               std::chrono::minutes(1)};
    static constexpr ThrottleRule kAddressRule{"address", 10, std::chrono::minutes(10),
                                               std::chrono::minutes(10)};

    // `throttle` must outlive this. `accountsPerAddressHour` of at least 1.
    LoginThrottle(Throttle& throttle, std::size_t accountsPerAddressHour);

    // How long the caller must wait before trying again; zero when allowed now.
    std::chrono::milliseconds RetryAfter(const std::string& account, const std::string& address);
    void RecordFailure(const std::string& account, const std::string& address);
    // A successful sign-in clears the account's failures, not the address's.
    void RecordSuccess(const std::string& account);

    // Counts a new account of the address; false, counting nothing, while it may create none.
    bool RecordCreation(const std::string& address);
    std::chrono::milliseconds CreationRetryAfter(const std::string& address);

private:
    Throttle& _throttle;
    ThrottleRule _creationRule;
};

}  // namespace deepvein::backend
