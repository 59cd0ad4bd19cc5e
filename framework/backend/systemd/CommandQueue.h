#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace deepvein {

// Runs programs one after another on a thread of its own, each started directly from its
// argument vector (no shell) with its input and output on /dev/null. The caller never waits;
// the order of the commands is kept, so a cancel asked after a schedule runs after it. The
// destructor lets the commands already queued finish.
class CommandQueue {
public:
    CommandQueue();
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    void Run(std::vector<std::string> argv);
    // Blocks until every command queued so far has ended; for tests and the end of a run.
    void Drain();

private:
    void Work();
    static void Execute(const std::vector<std::string>& argv);

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::vector<std::string>> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;  // last: starts once the rest exists
};

}  // namespace deepvein
