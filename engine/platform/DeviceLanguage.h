#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace deepvein::engine {

// The device's language as the game's language tables name it ("German", "ChineseTraditional"),
// read from the POSIX locale; "English" for C/POSIX and for languages the game has no name for.
class DeviceLanguage {
public:
    using Environment = std::function<const char*(const char* name)>;

    // The first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library would pick it.
    static std::string FromEnvironment();
    static std::string FromEnvironment(const Environment& environment);
    // A locale name such as "pt_BR.UTF-8", "sr@latin" or "zh_TW".
    static std::string FromLocale(std::string_view locale);
};

}  // namespace deepvein::engine
