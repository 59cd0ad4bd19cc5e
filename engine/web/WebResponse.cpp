/*
 * Looks up one response header by scanning the list in order and comparing names byte by byte.
 */
#include "engine/web/WebResponse.h"

#include <algorithm>
#include <cctype>

namespace deepvein::engine {

std::optional<std::string_view> WebResponse::Header(std::string_view name) const {
    auto same = [name](const WebHeader& header) {
        return std::equal(
            header.name.begin(), header.name.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    auto found = std::find_if(headers.begin(), headers.end(), same);
    if (found == headers.end()) {
        return std::nullopt;
    }
    // A view into this response's own string: it dangles once the response or its headers change.
    return std::string_view(found->value);
}

}  // namespace deepvein::engine
