/*
 * Maps log levels to fixed names; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include "log/LogLevel.h"

namespace deepvein::logging {

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Verbose:
            return "Verbose";
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Critical:
            return "Critical";
    }
    // Reached by a number cast to the enum from outside its values, such as 9.
    return "Unknown";
}

}  // namespace deepvein::logging
