#pragma once

#include <string_view>

#include "log/LogOutput.h"

namespace deepvein::backend {

// The server's log lines, through the program's one log output (safe from any thread).
class ServerLog {
public:
    static void Info(std::string_view message) {
        logging::LogOutput::Write(logging::LogLevel::Info, message);
    }
    static void Warning(std::string_view message) {
        logging::LogOutput::Write(logging::LogLevel::Warning, message);
    }
    static void Error(std::string_view message) {
        logging::LogOutput::Write(logging::LogLevel::Error, message);
    }
};

}  // namespace deepvein::backend
