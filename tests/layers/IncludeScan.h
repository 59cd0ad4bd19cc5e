#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deepvein::layers {

// One `#include` line of a source file.
struct Include {
    int line = 0;        // counted from 1
    std::string path;    // as written, without the quotes or brackets
    bool quoted = true;  // "..." rather than <...>
};

// The includes of a source file's text, in order.
std::vector<Include> ScanIncludes(std::string_view text);

}  // namespace deepvein::layers
