#pragma once

// Slows password guessing: after 5 failed sign-ins within a minute an account is locked for a
// minute, and after 10 within ten minutes a remote address is locked for ten minutes. The
// address is the connection's, never a header's. Kept in memory; a restart forgets it.

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace deepvein::backend {

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Rule {
        std::size_t MaxFailures = 0;
        Clock::duration Window{};
        Clock::duration Lockout{};
    };

    static constexpr Rule kAccountRule{5, std::chrono::minutes(1), std::chrono::minutes(1)};
    static constexpr Rule kAddressRule{10, std::chrono::minutes(10), std::chrono::minutes(10)};

    // How long the caller must wait before trying again; zero when allowed now.
    Clock::duration RetryAfter(const std::string& account, const std::string& address,
                               Clock::time_point now);

    void RecordFailure(const std::string& account, const std::string& address,
                       Clock::time_point now);
    // A successful sign-in clears the account's failures, not the address's.
    void RecordSuccess(const std::string& account);

private:
    struct Counter {
        std::deque<Clock::time_point> Failures;
        Clock::time_point LockedUntil{};
    };
    using Table = std::unordered_map<std::string, Counter>;

    static Clock::duration Remaining(const Table& table, const std::string& key,
                                     Clock::time_point now);
    static void Fail(Table& table, const std::string& key, const Rule& rule, Clock::time_point now);
    static void Prune(Table& table, const Rule& rule, Clock::time_point now);

    // Past this many keys, idle ones are dropped so a flood of names cannot grow memory.
    static constexpr std::size_t kPruneAbove = 100'000;

    std::mutex _mutex;
    Table _accounts;
    Table _addresses;
};

}  // namespace deepvein::backend
