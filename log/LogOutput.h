#pragma once

#include <functional>
#include <string_view>

#include "log/LogLevel.h"

namespace deepvein::logging {

// The program's one log output. Every line of the game, the engine and the server goes through
// here from whatever thread writes it, so a backend, the driver or a test decides where lines end
// up. Lines pass one at a time under a lock: a sink never sees two at once, and a redirect never
// swaps out a sink that is running.
class LogOutput {
public:
    // Runs under the output's lock: it must be quick and never wait for another thread that may
    // log. A line written from inside a sink goes straight to standard error.
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to the current sink (standard error unless redirected).
    static void Write(std::string_view line);
    // Writes "[Level]: message".
    static void Write(LogLevel level, std::string_view message);
    // The default sink: the line and a newline in one write.
    static void WriteToStandardError(std::string_view line);

    // Replaces the sink for as long as it lives; redirects end in the reverse order of their start.
    class Redirect {
    public:
        explicit Redirect(Sink sink);
        ~Redirect();
        Redirect(const Redirect&) = delete;
        Redirect& operator=(const Redirect&) = delete;

    private:
        Sink _previous;
    };
};

}  // namespace deepvein::logging
