#pragma once

#include <string>

#include "engine/core/Color.h"

namespace deepvein::engine {

// A stretch of text drawn in one colour: what the layout breaks into lines.
struct TextRun {
    std::string text;
    Color color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace deepvein::engine
