#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogOutput.h"

namespace deepvein::engine::testing {

// Collects the log lines written while it lives.
class CapturedLog {
public:
    CapturedLog() : _redirect([this](std::string_view line) { _lines.emplace_back(line); }) {}

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view part) const {
        for (const auto& line : _lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> _lines;
    LogOutput::Redirect _redirect;
};

}  // namespace deepvein::engine::testing
