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
    explicit RoutineScheduler(const Time& time) : _time(time) {}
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

    const Time& GetTime() const { return _time; }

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

    const Time& _time;
    std::vector<Entry> _entries;
    RoutineId _nextId = 1;
    int _passes = 0;  // nesting of Run/Start, so _entries is compacted only when idle
};

}  // namespace deepvein::engine
