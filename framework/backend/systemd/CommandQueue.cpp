/*
 * Hands command lines from callers to one worker thread, which starts each program and waits for
 * it to end before taking the next. The mutex guards the queue and both flags, and a single
 * condition variable carries new work, a finished command and the request to stop. The lock is
 * released while a program runs, so callers can go on queueing.
 */
#include "framework/backend/systemd/CommandQueue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/log/Log.h"

extern char** environ;

namespace deepvein {

CommandQueue::CommandQueue() : _worker([this] { Work(); }) {}

CommandQueue::~CommandQueue() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void CommandQueue::Run(std::vector<std::string> argv) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(argv));
    }
    _changed.notify_all();
}

void CommandQueue::Drain() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: the last command has left it while its program still runs,
    // which _busy covers.
    _changed.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void CommandQueue::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) {
            return;  // stopping, and everything asked for has run
        }
        std::vector<std::string> argv = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        Execute(argv);
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

// Starts argv[0] and blocks until it ends; argv needs at least that entry. Failures are only
// logged, so the next command runs regardless.
void CommandQueue::Execute(const std::vector<std::string>& argv) {
    // posix_spawnp wants pointers to non-const characters, so copies are made; they must outlive
    // the call, and the pointer array must end in null.
    std::vector<std::string> copies = argv;
    std::vector<char*> pointers;
    for (std::string& argument : copies) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output may carry the driver's commands and answers: keep them away.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int result =
        posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        // posix_spawnp returns the error number itself, so errno is not read.
        Log::Warning("Cannot start " + argv[0] + ": " + std::strerror(result));
        return;
    }
    int status = 0;
    // A signal may interrupt the wait; trying again keeps the child from being left unreaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warning(argv[0] + " " + (argv.size() > 1 ? argv[1] : "") + " failed");
    }
}

}  // namespace deepvein
