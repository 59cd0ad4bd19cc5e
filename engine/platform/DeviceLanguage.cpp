/*
 * Turns the locale named by the environment into the language name the game's tables use.
 * FromEnvironment picks one variable and passes its value to FromLocale, which cuts it into a
 * language code and a region. Chinese is settled by the region; other codes are looked up in
 * kLanguages, with English as the fallback.
 */
#include "engine/platform/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace deepvein::engine {
namespace {

// ISO 639 codes (and the old ones some systems still use) to the tables' names.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"zh", "Chinese"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},        {"el", "Greek"},         {"he", "Hebrew"},
    {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The script or territory after "zh": "zh_TW", "zh-Hant", "zh_Hans_CN".
std::string ChineseVariant(std::string_view region) {
    // Only the first part of the region counts: "Hans_CN" is cut to "hans" and gives
    // ChineseSimplified.
    std::string lowered = Lowered(region.substr(0, region.find_first_of("_-")));
    if (lowered == "cn" || lowered == "sg" || lowered == "hans") {
        return "ChineseSimplified";
    }
    if (lowered == "tw" || lowered == "hk" || lowered == "mo" || lowered == "hant") {
        return "ChineseTraditional";
    }
    // Reached for a bare "zh" and for regions not listed above.
    return "Chinese";
}

}  // namespace

std::string DeviceLanguage::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string DeviceLanguage::FromEnvironment(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // An empty variable counts as unset, so the search moves on. The first one with a value
        // decides alone: LC_ALL set to "C" gives English even if LANG names another language.
        if (value != nullptr && *value != '\0') {
            return FromLocale(value);
        }
    }
    // With no variable set, the empty locale matches no code and comes out as English.
    return FromLocale({});
}

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], with '-' accepted as in "zh-Hant".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR.UTF-8" has been cut to "pt_BR" by now; the split at 2 gives code "pt" and region
    // "BR", hence Portuguese.
    std::size_t split = locale.find_first_of("_-");
    // Without a separator split is npos, and substr then takes the whole text, so "de" works as it
    // stands.
    std::string code = Lowered(locale.substr(0, split));
    std::string_view region =
        split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // Handled before the table, whose entry for "zh" could not tell the two scripts apart.
    if (code == "zh") {
        return ChineseVariant(region);
    }
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code) {
            return std::string(name);
        }
    }
    // Also the answer for "C", "POSIX" and codes the table does not list.
    return "English";
}

}  // namespace deepvein::engine
