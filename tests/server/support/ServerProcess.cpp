/*
 * Starts child processes with their output sent to a file, and learns about them by reading that
 * file and waiting on the pid. ServerProcess polls the file until the server reports its port,
 * then keeps the pid until Kill or the destructor reaps it. RunProgram uses the same Spawn for
 * programs that end by themselves, and returns once they have.
 */
#include "tests/server/support/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace deepvein::backend::testing {
namespace {

// Returns as soon as the child is started; the caller owns the pid and has to wait on it, or it
// stays a zombie. The child gets this process's environment followed by the entries of
// `environment`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, const std::string& logFile) {
    std::vector<std::string> envStrings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envStrings.emplace_back(*entry);
    }
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    // Pointers are taken only once all strings are in place, since a later insertion could
    // reallocate the vector and leave them dangling. The null added at the end marks where the
    // array stops.
    for (auto& entry : envStrings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Duplicating the descriptor, instead of opening the file a second time, gives both streams
    // one file offset, so they do not overwrite each other. It must come after stdout is opened.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return pid;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> ServerProgram() {
    if (const char* program = std::getenv("DEEPVEIN_SERVER_PROGRAM")) {
        return std::string(program);
    }
    return std::nullopt;
}

ServerProcess::ServerProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment,
                             const std::string& logFile)
    : _logFile(logFile) {
    std::vector<std::string> all = args;
    // Port 0 lets the system pick a free port, so servers can run side by side, and the log is
    // where the number is found.
    all.insert(all.end(), {"--port", "0"});
    _pid = Spawn(program, all, environment, logFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    constexpr std::string_view kListening = "listening on ";
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string log = ReadFile(logFile);
        if (const auto at = log.find(kListening); at != std::string::npos) {
            const auto colon = log.find(':', at + kListening.size());
            const auto end = log.find(' ', colon);
            if (colon != std::string::npos && end != std::string::npos) {
                _port = static_cast<std::uint16_t>(std::stoi(log.substr(colon + 1, end - colon)));
                return;
            }
        }
        int status = 0;
        // With WNOHANG this returns 0 while the child runs. Getting the pid back means the child
        // has been reaped, so the number may be reused and must not be signalled again.
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            throw std::runtime_error("the server exited at start: " + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The destructor does not run when a constructor throws, so the child has to be ended here.
    Kill();
    throw std::runtime_error("the server did not start listening: " + ReadFile(logFile));
}

// Waits without a time limit for the server to finish its shutdown. After Kill, _pid is -1 and
// there is nothing to do.
ServerProcess::~ServerProcess() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
}

void ServerProcess::Kill() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, std::string& output) {
    char pattern[] = "/tmp/deepvein-run-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        throw std::runtime_error("mkstemp failed");
    }
    // Only the new file's name is needed, as the child opens it by path.
    close(fd);
    const pid_t pid = Spawn(program, args, environment, pattern);
    int status = 0;
    waitpid(pid, &status, 0);
    output = ReadFile(pattern);
    unlink(pattern);
    // A program ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace deepvein::backend::testing
