/*
 * Turns language values into their stored names and back through one shared table, so both
 * directions use the same spelling. Each call scans the table from the top and stops at the first
 * match. A name that cannot be parsed comes back as an error text in the result, not as an
 * exception.
 */
#include "framework/localization/EnumSystemLanguage.h"

#include <array>
#include <utility>

namespace deepvein {
namespace {

// Lookups compare names and values, never positions, so the order here need not follow the enum. A
// new language needs a row: without one ToString gives "Unknown" for it and parsing refuses its
// name.
constexpr std::pair<std::string_view, EnumSystemLanguage> kNames[] = {
    {"Afrikaans", EnumSystemLanguage::Afrikaans},
    {"Arabic", EnumSystemLanguage::Arabic},
    {"Basque", EnumSystemLanguage::Basque},
    {"Belarusian", EnumSystemLanguage::Belarusian},
    {"Bulgarian", EnumSystemLanguage::Bulgarian},
    {"Catalan", EnumSystemLanguage::Catalan},
    {"Chinese", EnumSystemLanguage::Chinese},
    {"Czech", EnumSystemLanguage::Czech},
    {"Danish", EnumSystemLanguage::Danish},
    {"Dutch", EnumSystemLanguage::Dutch},
    {"English", EnumSystemLanguage::English},
    {"Estonian", EnumSystemLanguage::Estonian},
    {"Faroese", EnumSystemLanguage::Faroese},
    {"Finnish", EnumSystemLanguage::Finnish},
    {"French", EnumSystemLanguage::French},
    {"German", EnumSystemLanguage::German},
    {"Greek", EnumSystemLanguage::Greek},
    {"Hebrew", EnumSystemLanguage::Hebrew},
    {"Icelandic", EnumSystemLanguage::Icelandic},
    {"Indonesian", EnumSystemLanguage::Indonesian},
    {"Italian", EnumSystemLanguage::Italian},
    {"Japanese", EnumSystemLanguage::Japanese},
    {"Korean", EnumSystemLanguage::Korean},
    {"Latvian", EnumSystemLanguage::Latvian},
    {"Lithuanian", EnumSystemLanguage::Lithuanian},
    {"Polish", EnumSystemLanguage::Polish},
    {"Portuguese", EnumSystemLanguage::Portuguese},
    {"Romanian", EnumSystemLanguage::Romanian},
    {"Russian", EnumSystemLanguage::Russian},
    {"SerboCroatian", EnumSystemLanguage::SerboCroatian},
    {"Slovak", EnumSystemLanguage::Slovak},
    {"Slovenian", EnumSystemLanguage::Slovenian},
    {"Spanish", EnumSystemLanguage::Spanish},
    {"Swedish", EnumSystemLanguage::Swedish},
    {"Thai", EnumSystemLanguage::Thai},
    {"Turkish", EnumSystemLanguage::Turkish},
    {"Ukrainian", EnumSystemLanguage::Ukrainian},
    {"Vietnamese", EnumSystemLanguage::Vietnamese},
    {"ChineseSimplified", EnumSystemLanguage::ChineseSimplified},
    {"ChineseTraditional", EnumSystemLanguage::ChineseTraditional},
    {"Hungarian", EnumSystemLanguage::Hungarian},
    {"Norwegian", EnumSystemLanguage::Norwegian},
    {"Unknown", EnumSystemLanguage::Unknown}};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and callers
// may keep it.
std::string_view ToString(EnumSystemLanguage language) {
    for (const auto& [name, value] : kNames) {
        if (value == language) {
            return name;
        }
    }
    // Reached only for a value with no row in the table, for example an integer cast to the enum;
    // Unknown itself matches its own row above.
    return "Unknown";
}

// Matching is exact: "German" gives German, while "german" or "German " falls through to the
// error. "Unknown" has a row too, so it parses successfully and callers must check for that value
// themselves.
SystemLanguageParse ParseSystemLanguage(std::string_view name) {
    // An empty name would match no row anyway; the early return only gives it a message of its
    // own.
    if (name.empty()) {
        return {std::nullopt, "Must specify valid information for parsing in the string."};
    }
    for (const auto& [known, value] : kNames) {
        if (known == name) {
            return {value, {}};
        }
    }
    return {std::nullopt, "Requested value '" + std::string(name) + "' was not found."};
}

}  // namespace deepvein
