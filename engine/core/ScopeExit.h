#pragma once

#include <utility>

namespace deepvein::engine {

// Runs an action when its scope ends, by return or by exception: for state that has to be put
// back whatever the callbacks in between do.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

}  // namespace deepvein::engine
