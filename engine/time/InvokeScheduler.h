#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::engine {

class Component;
class Time;

// Delayed calls by name (Component::Invoke): each runs once, in the first frame at or after its
// due game time, earliest first.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : _time(time) {}

    void Add(const Component& owner, std::string_view name, double delaySeconds,
             std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    std::size_t Count() const;

    // Runs the calls that are due; calls added meanwhile wait for a later frame.
    void Run();

private:
    struct Entry {
        std::uint64_t order = 0;  // 0 once run or cancelled
        const Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        std::function<void()> call;
    };

    const Time& _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextOrder = 1;
    bool _running = false;
};

}  // namespace deepvein::engine
