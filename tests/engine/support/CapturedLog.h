#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogOutput.h"

namespace deepvein::engine::testing {

// Collects the log lines written while it lives.
class CapturedLog {
public:
    CapturedLog() : redirect_([this](std::string_view line) { lines_.emplace_back(line); }) {}

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> lines_;
    LogOutput::Redirect redirect_;
};

}  // namespace deepvein::engine::testing
