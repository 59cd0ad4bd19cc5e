/*
 * Raises text to upper case through ICU while colour tags and malformed bytes pass through
 * untouched. ToUpperCase walks the bytes once, asking ColorTagAt and then CharacterAt what stands
 * at the current position, and lets ordinary characters gather into a run. A tag or a stray byte
 * ends the run: AppendUpper converts what has gathered, the piece itself is copied as it stands,
 * and a new run starts behind it. CaseLocale picks the locale once per call.
 */
#include "framework/localization/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <utility>

namespace deepvein {
namespace {

// The length of a colour tag starting at `at`, or 0.
std::size_t ColorTagAt(std::string_view text, std::size_t at) {
    // The match is case-sensitive and runs to the first '>': an opening tag with the value red
    // gives 11, the closing tag 8.
    const std::string_view rest = text.substr(at);
    if (!rest.starts_with("<color=") && !rest.starts_with("</color>")) {
        return 0;
    }
    const std::size_t end = rest.find('>');
    // An opening tag that is never closed counts as plain text and is upper-cased with the rest.
    return end == std::string_view::npos ? 0 : end + 1;
}

// The length of the well-formed UTF-8 character at `at`, or 0 for a stray byte.
std::size_t CharacterAt(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    auto next = static_cast<std::int32_t>(at);
    UChar32 cp = 0;
    // U8_NEXT moves `next` past the character and makes `cp` negative for ill-formed bytes, so the
    // two bytes of "ß" give 2 and a lone 0xFF gives 0.
    U8_NEXT(bytes, next, length, cp);
    return cp < 0 ? 0 : static_cast<std::size_t>(next) - at;
}

void AppendUpper(std::string& out, std::string_view run, const icu::Locale& locale) {
    if (run.empty()) {
        return;
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(run.data(), static_cast<std::int32_t>(run.size())));
    // toUTF8String appends, so the pieces already in `out` stay.
    text.toUpper(locale).toUTF8String(out);
}

// The language's ICU locale; only a few (Turkish, Greek, Lithuanian, Dutch) change the result.
constexpr std::pair<EnumSystemLanguage, const char*> kCaseLocales[] = {
    {EnumSystemLanguage::Afrikaans, "af"},
    {EnumSystemLanguage::Arabic, "ar"},
    {EnumSystemLanguage::Basque, "eu"},
    {EnumSystemLanguage::Belarusian, "be"},
    {EnumSystemLanguage::Bulgarian, "bg"},
    {EnumSystemLanguage::Catalan, "ca"},
    {EnumSystemLanguage::Chinese, "zh"},
    {EnumSystemLanguage::ChineseSimplified, "zh-Hans"},
    {EnumSystemLanguage::ChineseTraditional, "zh-Hant"},
    {EnumSystemLanguage::Czech, "cs"},
    {EnumSystemLanguage::Danish, "da"},
    {EnumSystemLanguage::Dutch, "nl"},
    {EnumSystemLanguage::English, "en"},
    {EnumSystemLanguage::Estonian, "et"},
    {EnumSystemLanguage::Faroese, "fo"},
    {EnumSystemLanguage::Finnish, "fi"},
    {EnumSystemLanguage::French, "fr"},
    {EnumSystemLanguage::German, "de"},
    {EnumSystemLanguage::Greek, "el"},
    {EnumSystemLanguage::Hebrew, "he"},
    {EnumSystemLanguage::Hungarian, "hu"},
    {EnumSystemLanguage::Icelandic, "is"},
    {EnumSystemLanguage::Indonesian, "id"},
    {EnumSystemLanguage::Italian, "it"},
    {EnumSystemLanguage::Japanese, "ja"},
    {EnumSystemLanguage::Korean, "ko"},
    {EnumSystemLanguage::Latvian, "lv"},
    {EnumSystemLanguage::Lithuanian, "lt"},
    {EnumSystemLanguage::Norwegian, "nb"},
    {EnumSystemLanguage::Polish, "pl"},
    {EnumSystemLanguage::Portuguese, "pt"},
    {EnumSystemLanguage::Romanian, "ro"},
    {EnumSystemLanguage::Russian, "ru"},
    {EnumSystemLanguage::SerboCroatian, "sh"},
    {EnumSystemLanguage::Slovak, "sk"},
    {EnumSystemLanguage::Slovenian, "sl"},
    {EnumSystemLanguage::Spanish, "es"},
    {EnumSystemLanguage::Swedish, "sv"},
    {EnumSystemLanguage::Thai, "th"},
    {EnumSystemLanguage::Turkish, "tr"},
    {EnumSystemLanguage::Ukrainian, "uk"},
    {EnumSystemLanguage::Vietnamese, "vi"},
};

const char* CaseLocale(EnumSystemLanguage language) {
    for (const auto& [known, locale] : kCaseLocales) {
        if (known == language) {
            return locale;
        }
    }
    return "";  // ICU's root rules
}

}  // namespace

std::string ToUpperCase(std::string_view text, EnumSystemLanguage language) {
    const icu::Locale locale(CaseLocale(language));
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    // Whole runs go to ICU at once: some rules (Greek accents, final sigma) read the neighbours.
    std::size_t runStart = 0;
    std::size_t i = 0;
    // With "Hi ", an 11-byte tag and "you", the run 0 to 3 is flushed at the tag, which is copied,
    // and the next run starts at 14. Each pass moves at least one byte, so the loop ends.
    while (i < text.size()) {
        const std::size_t tag = ColorTagAt(text, i);
        const std::size_t character = tag == 0 ? CharacterAt(text, i) : 0;
        if (character != 0) {
            i += character;
            continue;
        }
        AppendUpper(out, text.substr(runStart, i - runStart), locale);
        const std::size_t kept = tag != 0 ? tag : 1;  // a tag, or a stray byte
        out.append(text.substr(i, kept));
        i += kept;
        runStart = i;
    }
    // Converts what follows the last tag or stray byte. If the text ends on one, runStart equals
    // the size, which substr accepts, giving an empty run.
    AppendUpper(out, text.substr(runStart), locale);
    return out;
}

}  // namespace deepvein
