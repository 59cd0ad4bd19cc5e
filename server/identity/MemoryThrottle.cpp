/*
 * Keeps recent events per rule and key in a sliding window and turns a full window into a timed
 * lock. Record adds events and sets the lock, RetryAfter reads it, and Clear forgets events; one
 * mutex guards the tables for all three.
 */
#include "server/identity/MemoryThrottle.h"

namespace deepvein::backend {

MemoryThrottle::MemoryThrottle(std::function<Clock::time_point()> now) : _now(std::move(now)) {}

MemoryThrottle::Table& MemoryThrottle::TableOf(const ThrottleRule& rule) {
    return _tables[std::string(rule.Name)];
}

std::chrono::milliseconds MemoryThrottle::RetryAfter(const ThrottleRule& rule,
                                                     const std::string& key) {
    const auto now = _now();
    std::lock_guard lock(_mutex);
    const Table& table = TableOf(rule);
    auto it = table.find(key);
    if (it == table.end() || it->second.LockedUntil <= now) {
        return std::chrono::milliseconds::zero();
    }
    // Rounded up, since a lock with 0.3 ms left would otherwise answer zero, which means allowed.
    return std::chrono::ceil<std::chrono::milliseconds>(it->second.LockedUntil - now);
}

bool MemoryThrottle::Record(const ThrottleRule& rule, const std::string& key) {
    const auto now = _now();
    std::lock_guard lock(_mutex);
    Table& table = TableOf(rule);
    // Pruning comes before the counter is looked up, because it could erase that entry and leave
    // the reference dangling.
    if (table.size() > kPruneAbove) {
        Prune(table, rule, now);
    }
    Counter& counter = table[key];
    // An event during a lock is not counted, so retrying does not prolong it.
    if (counter.LockedUntil > now) {
        return false;
    }
    while (!counter.Events.empty() && counter.Events.front() <= now - rule.Window) {
        counter.Events.pop_front();
    }
    counter.Events.push_back(now);
    // With MaxEvents 5 the fifth event still returns true but starts the lock; the sixth is
    // refused. Counting begins afresh after the lock.
    if (counter.Events.size() >= rule.MaxEvents) {
        counter.LockedUntil = now + rule.Lockout;
        counter.Events.clear();
    }
    return true;
}

void MemoryThrottle::Clear(const ThrottleRule& rule, const std::string& key) {
    std::lock_guard lock(_mutex);
    Table& table = TableOf(rule);
    if (auto it = table.find(key); it != table.end()) {
        it->second.Events.clear();
        // A running lock survives Clear; its entry stays until the lock ends.
        if (it->second.LockedUntil <= _now()) {
            table.erase(it);
        }
    }
}

void MemoryThrottle::Prune(Table& table, const ThrottleRule& rule, Clock::time_point now) {
    std::erase_if(table, [&](const auto& item) {
        const Counter& counter = item.second;
        return counter.LockedUntil <= now &&
               (counter.Events.empty() || counter.Events.back() <= now - rule.Window);
    });
}

}  // namespace deepvein::backend
