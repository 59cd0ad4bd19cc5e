#pragma once

#include <functional>
#include <string_view>

namespace deepvein::engine {

// The platform's one log output: every line of the game goes through here, so a
// backend, the driver or a test can decide where the lines end up.
class LogOutput {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line to the current sink (standard error unless redirected).
    static void Write(std::string_view line);

    // Replaces the sink for as long as the returned guard lives.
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

}  // namespace deepvein::engine
