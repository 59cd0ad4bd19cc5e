/*
 * Runs a program as a child process and talks to it over two pipes, one to its standard input and
 * one from its standard output. Send writes one JSON line and blocks in ReadLine until a whole
 * line has come back, so commands and answers stay paired. Wait ends the talk by closing the input
 * and collects the exit status, so it must come after the last Send. The destructor kills a child
 * that Wait has not collected.
 */
#include "tests/e2e/support/DriverProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace deepvein::e2e {

DriverProcess::DriverProcess(const std::string& program,
                             const std::vector<std::string>& arguments) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    _pid = fork();
    if (_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]);
        // If the child kept this write end, it would never see the end of its own input when Wait
        // closes the parent's copy.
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
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    close(in[0]);
    // With the parent's copy closed, the child's end shows up in ReadLine as an end of file.
    close(out[1]);
    _toChild = in[1];
    _fromChild = out[0];
}

DriverProcess::~DriverProcess() {
    if (_toChild >= 0) {
        close(_toChild);
    }
    if (_fromChild >= 0) {
        close(_fromChild);
    }
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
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
