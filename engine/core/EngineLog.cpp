/*
 * Puts the severity in front of each message and passes the whole line to LogOutput::Write as one
 * string.
 */
#include "engine/core/EngineLog.h"

#include <string>

#include "engine/core/LogOutput.h"

namespace deepvein::engine {

void EngineLog::Warning(std::string_view message) {
    LogOutput::Write(std::string("[Warning]: ").append(message));
}

void EngineLog::Error(std::string_view message) {
    LogOutput::Write(std::string("[Error]: ").append(message));
}

}  // namespace deepvein::engine
