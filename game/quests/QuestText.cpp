/*
 * Fills numbered placeholders in one pass from left to right. Text put in from an argument is not
 * scanned again, so braces inside an argument stay literal.
 */
#include "game/quests/QuestText.h"

#include <cstddef>
#include <vector>

namespace deepvein::quest_text {

std::string Format(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = format.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        out.append(format.substr(at, open - at));
        const std::string_view index = format.substr(open + 1, close - open - 1);
        std::size_t n = 0;
        // Two digits at most keep the index within 0 to 99, so a long run of digits is treated as
        // plain text.
        bool isIndex = !index.empty() && index.size() <= 2;
        for (const char c : index) {
            isIndex = isIndex && c >= '0' && c <= '9';
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        if (isIndex && n < values.size()) {
            out.append(values[n]);
        } else {
            // Copied with its braces: "{0} of {5}" with the single argument "3" gives "3 of {5}".
            out.append(format.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    out.append(format.substr(at));
    return out;
}

}  // namespace deepvein::quest_text
