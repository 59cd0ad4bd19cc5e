#pragma once

#include <string_view>

namespace deepvein::engine {

// The engine's own log lines, in the same "[Level]: message" form as the game's, through the one
// log output.
class EngineLog {
public:
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace deepvein::engine
