#pragma once

// One line per answered request: method, route pattern, status and duration. Only the pattern
// is logged, never the path, query, headers or body, so tokens, passwords, e-mails and
// identifiers stay out of the log.

#include <chrono>
#include <string_view>

namespace deepvein::backend {

class AccessLog {
public:
    explicit AccessLog(bool enabled) : _enabled(enabled) {}

    void Write(std::string_view method, std::string_view route, int status,
               std::chrono::nanoseconds duration);

private:
    bool _enabled = true;
};

}  // namespace deepvein::backend
