#pragma once

#include <string_view>

#include "log/LogOutput.h"

namespace deepvein::engine {

// The engine's own log lines, through the program's one log output.
class EngineLog {
public:
    static void Warning(std::string_view message) {
        logging::LogOutput::Write(logging::LogLevel::Warning, message);
    }
    static void Error(std::string_view message) {
        logging::LogOutput::Write(logging::LogLevel::Error, message);
    }
};

}  // namespace deepvein::engine
