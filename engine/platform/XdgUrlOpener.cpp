/*
 * Starts the launcher as a child process and remembers its pid until its exit has been collected.
 * Open collects earlier children before it starts another, and the destructor makes one last pass
 * without waiting for those still running.
 */
#include "engine/platform/XdgUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace deepvein::engine {

XdgUrlOpener::~XdgUrlOpener() {
    ReapFinished();
}

bool XdgUrlOpener::Open(const std::string& url, std::string& error) {
    ReapFinished();
    std::string program = _program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output may carry the driver's commands and answers: keep them away.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int result = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets the result and not errno.
    if (result != 0) {
        error = "Cannot start " + _program + ": " + std::strerror(result);
        return false;
    }
    _children.push_back(child);
    return true;
}

void XdgUrlOpener::ReapFinished() {
    // With WNOHANG, waitpid answers 0 while the child still runs, which keeps its pid listed.
    std::erase_if(_children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace deepvein::engine
