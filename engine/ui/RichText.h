#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/TextRun.h"

namespace deepvein::engine {

// Splits text with <color=#RRGGBB> ... </color> tags (nestable, optional alpha "#RRGGBBAA") into
// runs; text outside any tag takes `base`. A tag that does not parse is kept as literal text, and
// an unclosed tag colours the rest of the text.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& base);

// Upper case for ASCII, Latin-1 letters and Cyrillic; other characters are kept.
std::string ToUpperText(std::string_view text);

}  // namespace deepvein::engine
