#pragma once

// The server's log lines, "[Level]: message" like the rest of the program, written to the one
// log output under a lock because the server writes from many threads.

#include <string_view>

namespace deepvein::backend {

class ServerLog {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace deepvein::backend
