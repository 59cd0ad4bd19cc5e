/*
 * Finds the include lines of a source text without running a preprocessor. ScanIncludes cuts the
 * text into lines and numbers them, and ParseLine decides from one line alone whether it holds an
 * include.
 */
#include "tests/layers/IncludeScan.h"

namespace deepvein::layers {
namespace {

std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The include a line holds, if it is a preprocessor include line.
bool ParseLine(std::string_view text, Include& include) {
    // The result is filled in only after every check has passed, so a rejected line leaves it
    // untouched.
    text = SkipSpaces(text);
    if (text.empty() || text.front() != '#') {
        return false;
    }
    text = SkipSpaces(text.substr(1));
    constexpr std::string_view kKeyword = "include";
    if (text.substr(0, kKeyword.size()) != kKeyword) {
        return false;
    }
    text = SkipSpaces(text.substr(kKeyword.size()));
    // This also turns away longer directives: include_next leaves "_next" here, which opens no
    // path.
    if (text.empty() || (text.front() != '"' && text.front() != '<')) {
        return false;
    }
    const char close = text.front() == '"' ? '"' : '>';
    const std::size_t end = text.find(close, 1);
    if (end == std::string_view::npos) {
        return false;
    }
    include.quoted = close == '"';
    // In "engine/a.h" the closing quote is at index 11, so 10 characters are taken from index 1.
    include.path = std::string(text.substr(1, end - 1));
    return true;
}

}  // namespace

std::vector<Include> ScanIncludes(std::string_view text) {
    std::vector<Include> includes;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without a newline the rest is the last line, and emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        Include include;
        if (ParseLine(line, include)) {
            include.line = number;
            includes.push_back(std::move(include));
        }
    }
    return includes;
}

}  // namespace deepvein::layers
