/*
 * Defines the languages, the conversions between them and their names, and the list of those that
 * may own a table. A name goes through ParseSystemLanguage to a value, and ToString leads back to
 * the same name. Localization builds asset names from these names and also stores them in the
 * preferences, so renaming one affects both.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deepvein {

// The languages a device can report, named exactly as they are stored in the preferences.
enum class EnumSystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    // Separate from plain Chinese, with no fallback between them: when this one has no table,
    // Localization goes to the default language even if Chinese has one.
    ChineseSimplified,
    ChineseTraditional,
    Hungarian,
    Norwegian,
    // A real value with a name of its own, so parsing "Unknown" succeeds. It is left out of the
    // translatable list below, and Localization answers it with the default language.
    Unknown,
};

std::string_view ToString(EnumSystemLanguage language);

// The language of an exact, case-sensitive name; the error text says why a name is refused.
struct SystemLanguageParse {
    // Empty exactly when the name was refused, so test this before reading the value; a parsed
    // Unknown still counts as present.
    std::optional<EnumSystemLanguage> language;
    // Stays empty on success.
    std::string error;
};
SystemLanguageParse ParseSystemLanguage(std::string_view name);

// Every language that can have a table of its own (all but Unknown).
inline constexpr EnumSystemLanguage kTranslatableLanguages[] = {
    EnumSystemLanguage::Afrikaans,
    EnumSystemLanguage::Arabic,
    EnumSystemLanguage::Basque,
    EnumSystemLanguage::Belarusian,
    EnumSystemLanguage::Bulgarian,
    EnumSystemLanguage::Catalan,
    EnumSystemLanguage::Chinese,
    EnumSystemLanguage::ChineseSimplified,
    EnumSystemLanguage::ChineseTraditional,
    EnumSystemLanguage::Czech,
    EnumSystemLanguage::Danish,
    EnumSystemLanguage::Dutch,
    EnumSystemLanguage::English,
    EnumSystemLanguage::Estonian,
    EnumSystemLanguage::Faroese,
    EnumSystemLanguage::Finnish,
    EnumSystemLanguage::French,
    EnumSystemLanguage::German,
    EnumSystemLanguage::Greek,
    EnumSystemLanguage::Hebrew,
    EnumSystemLanguage::Hungarian,
    EnumSystemLanguage::Icelandic,
    EnumSystemLanguage::Indonesian,
    EnumSystemLanguage::Italian,
    EnumSystemLanguage::Japanese,
    EnumSystemLanguage::Korean,
    EnumSystemLanguage::Latvian,
    EnumSystemLanguage::Lithuanian,
    EnumSystemLanguage::Norwegian,
    EnumSystemLanguage::Polish,
    EnumSystemLanguage::Portuguese,
    EnumSystemLanguage::Romanian,
    EnumSystemLanguage::Russian,
    EnumSystemLanguage::SerboCroatian,
    EnumSystemLanguage::Slovak,
    EnumSystemLanguage::Slovenian,
    EnumSystemLanguage::Spanish,
    EnumSystemLanguage::Swedish,
    EnumSystemLanguage::Thai,
    EnumSystemLanguage::Turkish,
    EnumSystemLanguage::Ukrainian,
    EnumSystemLanguage::Vietnamese,
};

}  // namespace deepvein
