/*
 * Holds delayed calls and makes those that are due when Run is called. Order 0 marks an entry as
 * cancelled or already made; such entries are skipped and erased only at the end of Run, so
 * cancelling from inside a call never shifts the list.
 */
#include "engine/time/InvokeScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace deepvein::engine {

void InvokeScheduler::Add(const Component& owner, std::string_view name, double delaySeconds,
                          std::function<void()> call) {
    // A negative delay counts as 0, so the call is due at once but still waits for a Run.
    _entries.push_back(Entry{_nextOrder++, &owner, std::string(name),
                             _time.Now() + std::max(delaySeconds, 0.0), std::move(call)});
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& entry : _entries) {
        if (entry.owner == &owner && entry.name == name) {
            entry.order = 0;
        }
    }
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry.owner == &owner) {
            entry.order = 0;
        }
    }
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.order != 0 && entry.owner == &owner && entry.name == name;
    });
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const Entry& entry) { return entry.order != 0; }));
}

void InvokeScheduler::Run() {
    if (_running) {
        return;
    }
    _running = true;
    const double now = _time.Now();
    // Due calls are picked once, so one added by a call waits for a later Run even with no delay.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& entry : _entries) {
        if (entry.order != 0 && entry.due <= now) {
            due.emplace_back(entry.due, entry.order);
        }
    }
    // By due time, then by order of adding: two calls due at 2.0 with orders 7 and 4 run as 4, 7.
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        // Look the entry up again: an earlier call may have cancelled it or grown the list.
        for (auto& entry : _entries) {
            if (entry.order == order) {
                // Marked and moved out before the call, which may add entries and so reallocate
                // the list. For the same reason the loop must break after it, not step on.
                entry.order = 0;
                auto call = std::move(entry.call);
                call();
                break;
            }
        }
    }
    std::erase_if(_entries, [](const Entry& entry) { return entry.order == 0; });
    _running = false;
}

}  // namespace deepvein::engine
