#pragma once

// A deepvein-server program run as its own process for the tests of many servers: started with
// the given flags on port 0, its port read from its log, stopped with SIGTERM (or killed).

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace deepvein::backend::testing {

// The program's path from DEEPVEIN_SERVER_PROGRAM (CTest sets it), or nothing.
std::optional<std::string> ServerProgram();

class ServerProcess {
public:
    // Starts `program` with `args` and `environment` added to this one's; waits (at most 30 s)
    // until it listens. Throws when it does not.
    ServerProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment, const std::string& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return _port; }
    // SIGKILL and reap: nothing is flushed or finished.
    void Kill();

private:
    pid_t _pid = -1;
    std::uint16_t _port = 0;
    std::string _logFile;
};

// Runs `program` with `args` to its end; its exit status (and output into `output`).
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, std::string& output);

}  // namespace deepvein::backend::testing
