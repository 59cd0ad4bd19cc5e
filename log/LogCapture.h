#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "log/LogOutput.h"

namespace deepvein::logging {

// Keeps the log lines written while it lives, for the driver's `log` command and for tests. Any
// thread may write while another reads: every read hands back a copy.
class LogCapture {
public:
    enum class Echo { None, StandardError };
    using Hook = std::function<void(std::string_view line)>;

    explicit LogCapture(Echo echo = Echo::None);
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // The lines kept so far, which are then forgotten.
    std::vector<std::string> Take();
    bool Contains(std::string_view part) const;
    // How many lines are exactly `line`.
    std::size_t Count(std::string_view line) const;
    // Called with each line after it is kept, on the writing thread and under the output's lock.
    void OnLine(Hook hook);

private:
    void Keep(std::string_view line);

    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    Hook _hook;
    Echo _echo = Echo::None;
    LogOutput::Redirect _redirect;  // last: delivery stops before the lines go
};

}  // namespace deepvein::logging
