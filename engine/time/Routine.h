#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace deepvein::engine {

class RoutineScheduler;
using RoutineId = std::uint64_t;

// What a suspended routine waits for; the scheduler checks it once a frame after Update.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    std::uint64_t afterFrame = 0;     // Frame: resume in a later frame than this
    double until = 0.0;               // Seconds (game time) or RealSeconds (unscaled time)
    std::function<bool()> condition;  // Until
};

// A coroutine run by the scene on behalf of a component (Component::StartRoutine):
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitSeconds(0.5);
//           ...
//       }
//   }
//
// It ends when it returns, when its owner stops it, or when its owner's node is deactivated or
// destroyed; an exception escaping it is logged and ends it.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) {
                _handle.destroy();
            }
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

namespace detail {

// Stores what to wait for in the promise, reading the clock through the scheduler.
struct RoutineAwaiter {
    RoutineWait::Kind kind;
    double seconds = 0.0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes in the next frame.
inline detail::RoutineAwaiter NextFrame() {
    return {RoutineWait::Kind::Frame, 0.0, {}};
}
// Resumes once `seconds` of game time (scaled) have passed.
inline detail::RoutineAwaiter WaitSeconds(double seconds) {
    return {RoutineWait::Kind::Seconds, seconds, {}};
}
// Resumes once `seconds` of real time (not scaled, still not counted while paused) have passed.
inline detail::RoutineAwaiter WaitRealSeconds(double seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds, {}};
}
// Resumes in the first frame (from the next one on) in which `condition` is true.
inline detail::RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0.0, std::move(condition)};
}

}  // namespace deepvein::engine
