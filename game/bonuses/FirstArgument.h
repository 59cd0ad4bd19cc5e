#pragma once

#include <string>
#include <string_view>

namespace deepvein {

// A localized format with its "{0}" replaced by `value`. Translations are data: a format
// without the placeholder, or with stray braces, shows as it is rather than failing.
inline std::string WithFirstArgument(std::string format, std::string_view value) {
    if (const auto at = format.find("{0}"); at != std::string::npos) {
        format.replace(at, 3, value);
    }
    return format;
}

}  // namespace deepvein
