#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/Routine.h"

namespace deepvein::engine {

class Component;
class Time;

// Runs the scene's routines: resumes each one whose wait is over, once a frame, and destroys the
// coroutines of owners that stop them.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; 0 if it finished there already.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over (routines started during the pass wait their turn).
    void Run();

    const Time& GetTime() const { return time_; }

private:
    struct Entry {
        RoutineId id = 0;  // 0 once ended
        const Component* owner = nullptr;
        Routine::Handle handle;
        bool resuming = false;  // its frame is executing (maybe deeper down the call chain)
        bool stopRequested = false;
    };

    bool Ready(const RoutineWait& wait) const;
    void Resume(std::size_t index);
    void End(Entry& entry);
    void CompactIfIdle();

    const Time& time_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int passes_ = 0;  // nesting of Run/Start, so entries_ is compacted only when idle
};

}  // namespace deepvein::engine
