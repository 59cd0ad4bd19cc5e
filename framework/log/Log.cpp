/*
 * Formats a level and a message as one line, "[Warning]: text", and passes it to the engine's log
 * output in a single call.
 */
#include "framework/log/Log.h"

#include <string>

#include "engine/core/LogOutput.h"

namespace deepvein {

std::string_view ToString(EnumLog level) {
    switch (level) {
        case EnumLog::Info:
            return "Info";
        case EnumLog::Verbose:
            return "Verbose";
        case EnumLog::Debug:
            return "Debug";
        case EnumLog::Warning:
            return "Warning";
        case EnumLog::Error:
            return "Error";
        case EnumLog::Critical:
            return "Critical";
    }
    // Reached by a value that none of the cases names, so a line still gets a label.
    return "Unknown";
}

void Log::Write(EnumLog level, std::string_view message) {
    const std::string_view name = ToString(level);
    std::string line;
    // The 4 covers "[" and "]: ", so the line is built with one allocation at most.
    line.reserve(name.size() + message.size() + 4);
    line.append("[").append(name).append("]: ").append(message);
    engine::LogOutput::Write(line);
}

}  // namespace deepvein
