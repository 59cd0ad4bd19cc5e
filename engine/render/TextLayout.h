#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/TextRun.h"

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

// Cuts `line` at a character so that it, ended with "…", is at most `maxWidth` pixels wide. A
// line that fits is left alone unless `always` (text after it was dropped).
void CutWithEllipsis(TextLine& line, int maxWidth,
                     const std::function<int(std::string_view)>& measure, bool always = false);

}  // namespace deepvein::engine
