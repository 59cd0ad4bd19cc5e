/*
 * Keeps started coroutines in _entries and drives them from one suspension to the next. Start runs
 * a routine to its first wait; each co_await stores its wait in the promise through await_suspend,
 * and Run later tests it with Ready and continues it with Resume. An ended entry has id 0 and an
 * empty handle but stays in place while a Start or Run is on the stack, because both work with
 * indices into the vector. A routine stopped while it executes is only marked, and Resume destroys
 * it once control comes back.
 */
#include "engine/time/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace deepvein::engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to sort it by type. Returning normally sends the
        // coroutine to its final suspend point, so Resume sees done() and frees it.
        throw;
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("Routine ended by an exception: ") + error.what());
    } catch (...) {
        EngineLog::Error("Routine ended by an unknown exception");
    }
}

void detail::RoutineAwaiter::await_suspend(Routine::Handle handle) {
    RoutineWait& wait = handle.promise().wait;
    const Time& time = handle.promise().scheduler->GetTime();
    wait.kind = kind;
    wait.afterFrame = time.FrameCount();
    // At game time 10.0 a wait of 0.5 seconds is due at 10.5; Ready ignores this value for Frame
    // and Until.
    wait.until = kind == RoutineWait::Kind::RealSeconds ? time.UnscaledNow() + seconds
                                                        : time.Now() + seconds;
    wait.condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    // Set before the first resume, since await_suspend reads the clock through this pointer.
    handle.promise().scheduler = this;
    const RoutineId id = _nextId++;
    _entries.push_back(Entry{id, &owner, handle});
    ++_passes;
    Resume(_entries.size() - 1);
    --_passes;
    CompactIfIdle();
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry.id == id && id != 0 && !entry.stopRequested) {
            End(entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry.id != 0 && !entry.stopRequested && entry.owner == &owner) {
            End(entry);
        }
    }
    CompactIfIdle();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (id == 0) {
        return false;
    }
    for (const auto& entry : _entries) {
        if (entry.id == id) {
            return !entry.stopRequested;
        }
    }
    return false;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t count = 0;
    for (const auto& entry : _entries) {
        count += entry.id != 0 && !entry.stopRequested ? 1 : 0;
    }
    return count;
}

void RoutineScheduler::Run() {
    ++_passes;
    // Taken once, so entries added during the pass are not visited; with _passes raised nothing is
    // erased and the indices hold.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A routine whose node is going at the end of this frame does not run again: whatever
        // it waited for (a web answer, say) is no longer wanted by anyone.
        if (_entries[i].id != 0 && !_entries[i].stopRequested && !_entries[i].resuming &&
            !_entries[i].owner->GetNode().IsBeingDestroyed() &&
            Ready(_entries[i].handle.promise().wait)) {
            Resume(i);
        }
    }
    --_passes;
    CompactIfIdle();
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
    if (_time.FrameCount() <= wait.afterFrame) {
        return false;  // never twice in the frame that suspended it
    }
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Seconds:
            return _time.Now() >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return _time.UnscaledNow() >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    // Index, not reference: resuming can start routines and so grow _entries.
    const Routine::Handle handle = _entries[index].handle;
    _entries[index].resuming = true;
    handle.resume();
    Entry& entry = _entries[index];
    entry.resuming = false;
    // final_suspend keeps a finished frame alive, so it has to be destroyed here, as does one
    // stopped during its own run.
    if (entry.stopRequested || handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        entry.id = 0;
    }
}

void RoutineScheduler::End(Entry& entry) {
    if (entry.resuming) {
        // A coroutine frame cannot be destroyed while it executes: finish it once it suspends.
        entry.stopRequested = true;
        // Run and StopAll test stopRequested before owner, so this null is not followed.
        entry.owner = nullptr;
        return;
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.id = 0;
}

void RoutineScheduler::CompactIfIdle() {
    if (_passes == 0) {
        std::erase_if(_entries, [](const Entry& entry) { return entry.id == 0; });
    }
}

}  // namespace deepvein::engine
