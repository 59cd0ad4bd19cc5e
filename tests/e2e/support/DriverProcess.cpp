#include "tests/e2e/support/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

namespace deepvein::e2e {

namespace {

// How long the rest of the group has to end on SIGTERM (the X server removes its lock and
// socket) before it is killed.
constexpr int kTermTenths = 30;

// Only async-signal-safe calls from here on: the watcher runs them between fork and exit.
void SleepATenth() {
    const timespec pause{0, 100 * 1000 * 1000};
    nanosleep(&pause, nullptr);
}

// Ends the program at once (no quit, no flush) and then everything it started: SIGKILL for the
// leader, SIGTERM for the others, SIGKILL for what is left after the grace. `reap` reaps the
// leader when the caller is its parent, as a zombie still counts as a member of the group.
void EndGroup(pid_t group, bool reap) {
    if (getpgid(group) == group) {  // still the leader, not a process that took its number
        kill(group, SIGKILL);
    }
    if (reap) {
        waitpid(group, nullptr, 0);
    }
    kill(-group, SIGTERM);
    for (int i = 0; i < kTermTenths && kill(-group, 0) == 0; ++i) {
        SleepATenth();
    }
    kill(-group, SIGKILL);
}

// The watcher, forked by the program's side before it runs the program: a process of its own
// group that blocks on the lifeline until the test process closes it or dies, then ends the
// program's group.
void StartWatcher(pid_t group, int lifeline) {
    if (fork() != 0) {
        return;  // the program's side (a failed fork only loses the watch)
    }
    setpgid(0, 0);
    for (int fd = 0; fd < 1024; ++fd) {
        if (fd != lifeline) {
            close(fd);
        }
    }
    char byte = 0;
    // Nothing is ever written: only the end of the pipe (or an error) wakes it.
    while (read(lifeline, &byte, 1) < 0 && errno == EINTR) {
    }
    EndGroup(group, false);
    _exit(0);
}

}  // namespace

DriverProcess::DriverProcess(const std::string& program,
                             const std::vector<std::string>& arguments) {
    // Close-on-exec, so another program started meanwhile (the server beside the game) holds no
    // end of these pipes and the program sees the end of its input when this object closes it.
    int in[2];
    int out[2];
    int life[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(life, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    _pid = fork();
    if (_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (_pid == 0) {
        setpgid(0, 0);
        close(life[1]);
        StartWatcher(getpid(), life[0]);
        close(life[0]);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Set on both sides, so the group exists before either goes on.
    setpgid(_pid, _pid);
    close(in[0]);
    close(out[1]);
    close(life[0]);
    _toChild = in[1];
    _fromChild = out[0];
    _lifeline = life[1];
}

DriverProcess::~DriverProcess() {
    if (_toChild >= 0) {
        close(_toChild);
    }
    if (_fromChild >= 0) {
        close(_fromChild);
    }
    if (_pid > 0) {
        EndGroup(_pid, true);
    }
    // A program that ended by itself may have left something in its group too.
    close(_lifeline);
}

nlohmann::json DriverProcess::Send(const nlohmann::json& command, double timeoutSeconds) {
    const std::string line = command.dump() + "\n";
    if (write(_toChild, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        throw std::runtime_error("the program no longer reads its input");
    }
    return nlohmann::json::parse(ReadLine(timeoutSeconds));
}

int DriverProcess::Wait(double timeoutSeconds) {
    close(_toChild);
    // Keeps the destructor from closing the descriptor a second time.
    _toChild = -1;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            // The child has been collected, so its number may be reused; the destructor must not
            // signal it.
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the program did not end");
}

std::string DriverProcess::ReadLine(double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        const std::size_t newline = _buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = _buffer.substr(0, newline);
            _buffer.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error("no answer in time");
        }
        pollfd fd{_fromChild, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            // Goes back to the deadline check, which decides whether to give up.
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(_fromChild, chunk, sizeof chunk);
        if (got <= 0) {
            throw std::runtime_error("the program closed its output");
        }
        // A read may bring half a line or several; what follows the first newline stays for the
        // next call.
        _buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace deepvein::e2e
