/*
 * Joins a level's name and a message into one log line.
 */
#include "log/LogLine.h"

namespace deepvein::logging {

std::string FormatLogLine(LogLevel level, std::string_view message) {
    const std::string_view name = ToString(level);
    std::string line;
    // The 4 covers both brackets, the colon and the space: "Info" and "hi" need 4 + 2 + 4 = 10.
    line.reserve(name.size() + message.size() + 4);
    line.append("[").append(name).append("]: ").append(message);
    return line;
}

}  // namespace deepvein::logging
