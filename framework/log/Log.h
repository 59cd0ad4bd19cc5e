#pragma once

#include <string_view>

#include "framework/log/EnumLog.h"
#include "log/LogOutput.h"

namespace deepvein {

// The game's logger: every level goes to the program's one log output, with no filtering, so a
// log reads the same everywhere.
class Log {
public:
    static void Write(EnumLog level, std::string_view message) {
        logging::LogOutput::Write(level, message);
    }

    static void Info(std::string_view message) { Write(EnumLog::Info, message); }
    static void Verbose(std::string_view message) { Write(EnumLog::Verbose, message); }
    static void Debug(std::string_view message) { Write(EnumLog::Debug, message); }
    static void Warning(std::string_view message) { Write(EnumLog::Warning, message); }
    static void Error(std::string_view message) { Write(EnumLog::Error, message); }
    static void Critical(std::string_view message) { Write(EnumLog::Critical, message); }
};

}  // namespace deepvein
