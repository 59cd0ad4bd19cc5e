#include "engine/time/InvokeScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace deepvein::engine {

void InvokeScheduler::Add(const Component& owner, std::string_view name, double delaySeconds,
                          std::function<void()> call) {
    entries_.push_back(Entry{nextOrder_++, &owner, std::string(name),
                             time_.Now() + std::max(delaySeconds, 0.0), std::move(call)});
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& entry : entries_) {
        if (entry.owner == &owner && entry.name == name) {
            entry.order = 0;
        }
    }
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry.owner == &owner) {
            entry.order = 0;
        }
    }
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.order != 0 && entry.owner == &owner && entry.name == name;
    });
}

std::size_t InvokeScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.order != 0; }));
}

void InvokeScheduler::Run() {
    if (running_) {
        return;
    }
    running_ = true;
    const double now = time_.Now();
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& entry : entries_) {
        if (entry.order != 0 && entry.due <= now) {
            due.emplace_back(entry.due, entry.order);
        }
    }
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        // Look the entry up again: an earlier call may have cancelled it or grown the list.
        for (auto& entry : entries_) {
            if (entry.order == order) {
                entry.order = 0;
                auto call = std::move(entry.call);
                call();
                break;
            }
        }
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.order == 0; });
    running_ = false;
}

}  // namespace deepvein::engine
