/*
 * Turns one answered request into a single Info line through ServerLog, or returns before
 * formatting when the log is disabled.
 */
#include "server/observe/AccessLog.h"

#include <fmt/format.h>

#include "server/observe/ServerLog.h"

namespace deepvein::backend {

void AccessLog::Write(std::string_view method, std::string_view route, int status,
                      std::chrono::nanoseconds duration) {
    if (!_enabled) {
        return;
    }
    // The fraction is kept, so 1,234,567 ns prints as 1.23ms.
    const double millis = std::chrono::duration<double, std::milli>(duration).count();
    ServerLog::Info(fmt::format("access {} {} {} {:.2f}ms", method, route, status, millis));
}

}  // namespace deepvein::backend
