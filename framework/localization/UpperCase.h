#pragma once

#include <string>
#include <string_view>

#include "framework/localization/EnumSystemLanguage.h"

namespace deepvein {

// Upper case of UTF-8 text by the rules of the language it is written in (ICU's, for that
// language's culture): German "ß" becomes "SS", Turkish "i" becomes "İ", Greek drops its accents.
// Bytes that are not UTF-8 and <color=...> tags are kept as they are, so coloured texts still
// parse.
std::string ToUpperCase(std::string_view text, EnumSystemLanguage language);

}  // namespace deepvein
