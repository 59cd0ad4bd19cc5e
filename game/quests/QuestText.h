#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace deepvein::quest_text {

// A localized format with "{0}", "{1}"... replaced by `args` in order; a placeholder without an
// argument stays as it is, so a translator's slip shows instead of vanishing.
std::string Format(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace deepvein::quest_text
