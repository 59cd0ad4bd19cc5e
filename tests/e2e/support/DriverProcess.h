#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace deepvein::e2e {

// A program started under its driver (`--drive`): commands go to its standard input as JSON
// lines, answers come back one line each.
//
// The program runs in a process group of its own with everything it starts (under xvfb-run: the
// X server and the game). When this object goes, the program is given a few seconds to end on
// the close of its input, then the whole group is ended; a watcher started with it does the same
// if the test process itself dies without running its destructors (a crash, an abort, a kill).
class DriverProcess {
public:
    DriverProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one command and waits (up to `timeoutSeconds`) for its answer; throws on timeout or
    // when the program has gone. The default only catches a hung program: a sanitized game
    // beside a parallel Release run can take many seconds to start on a loaded machine.
    nlohmann::json Send(const nlohmann::json& command, double timeoutSeconds = 60.0);
    // Closes the program's input and waits for it to end; its exit status.
    int Wait(double timeoutSeconds = 60.0);
    // The program's process id, which is also its group's.
    pid_t Pid() const { return _pid; }

private:
    std::string ReadLine(double timeoutSeconds);

    pid_t _pid = -1;
    int _toChild = -1;
    int _fromChild = -1;
    int _lifeline = -1;  // its close tells the watcher to end the group
    std::string _buffer;
};

}  // namespace deepvein::e2e
