#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace deepvein::engine {

// A line of laid-out text: its coloured pieces left to right, with their pixel offsets.
struct TextLine {
    struct Piece {
        std::string text;
        Color color;
        int x = 0;
    };
    std::vector<Piece> pieces;
    int width = 0;
};

// Breaks coloured runs into lines: at '\n', and between words where a line would grow wider
// than `maxWidth` pixels (0: no limit). A word wider than a line gets a line of its own. The
// spaces where a line breaks are dropped.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth,
                                 const std::function<int(std::string_view)>& measure);

}  // namespace deepvein::engine
