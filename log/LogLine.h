#pragma once

#include <string>
#include <string_view>

#include "log/LogLevel.h"

namespace deepvein::logging {

// The one form of a log line, "[Level]: message", so a log reads the same from every part.
std::string FormatLogLine(LogLevel level, std::string_view message);

}  // namespace deepvein::logging
