#pragma once

#include <string_view>

namespace deepvein::logging {

// How much a log line matters; the numbers are the ones the game has always used.
enum class LogLevel { Info = 0, Verbose = 1, Debug = 2, Warning = 3, Error = 4, Critical = 5 };

// The level's name as it stands in a line: "Info", "Warning", ...
std::string_view ToString(LogLevel level);

}  // namespace deepvein::logging
