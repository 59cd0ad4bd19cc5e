#include "server/identity/LoginThrottle.h"

#include <algorithm>

namespace deepvein::backend {

LoginThrottle::Clock::duration LoginThrottle::Remaining(const Table& table, const std::string& key,
                                                        Clock::time_point now) {
    auto it = table.find(key);
    if (it == table.end() || it->second.LockedUntil <= now) {
        return Clock::duration::zero();
    }
    return it->second.LockedUntil - now;
}

LoginThrottle::Clock::duration LoginThrottle::RetryAfter(const std::string& account,
                                                         const std::string& address,
                                                         Clock::time_point now) {
    std::lock_guard lock(_mutex);
    return std::max(Remaining(_accounts, account, now), Remaining(_addresses, address, now));
}

void LoginThrottle::Fail(Table& table, const std::string& key, const Rule& rule,
                         Clock::time_point now) {
    if (table.size() > kPruneAbove) {
        Prune(table, rule, now);
    }
    Counter& counter = table[key];
    while (!counter.Failures.empty() && counter.Failures.front() <= now - rule.Window) {
        counter.Failures.pop_front();
    }
    counter.Failures.push_back(now);
    if (counter.Failures.size() >= rule.MaxFailures) {
        counter.LockedUntil = now + rule.Lockout;
        counter.Failures.clear();
    }
}

void LoginThrottle::Prune(Table& table, const Rule& rule, Clock::time_point now) {
    std::erase_if(table, [&](const auto& item) {
        const Counter& counter = item.second;
        return counter.LockedUntil <= now &&
               (counter.Failures.empty() || counter.Failures.back() <= now - rule.Window);
    });
}

void LoginThrottle::RecordFailure(const std::string& account, const std::string& address,
                                  Clock::time_point now) {
    std::lock_guard lock(_mutex);
    Fail(_accounts, account, kAccountRule, now);
    Fail(_addresses, address, kAddressRule, now);
}

void LoginThrottle::RecordSuccess(const std::string& account) {
    std::lock_guard lock(_mutex);
    _accounts.erase(account);
}

}  // namespace deepvein::backend
