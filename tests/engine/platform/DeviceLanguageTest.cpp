/*
 * Checks how a device's language is found: locale names are turned into the language names of the
 * tables, and the environment variables that hold a locale are tried in a fixed order.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/platform/DeviceLanguage.h"

namespace deepvein::engine {
namespace {

TEST(DeviceLanguageTest, LocaleNamesMapToTheTablesNames) {
    // The language part decides, in upper or lower case, and encoding and "@" suffixes are
    // ignored. Chinese also looks at the region or script: CN, SG and Hans give the simplified
    // name, TW, HK and Hant the traditional one, and a bare "zh" the plain one. Whatever has no
    // table name falls back to English.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"de_DE.UTF-8", "German"},
        {"ru_RU.UTF-8", "Russian"},
        {"es_MX", "Spanish"},
        {"fr_CA.ISO-8859-1", "French"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ja_JP.eucJP", "Japanese"},
        {"DE_at", "German"},
        {"uk_UA.UTF-8", "Ukrainian"},
        {"it_IT.UTF-8", "Italian"},
        {"pl_PL.UTF-8", "Polish"},
        {"tr_TR.UTF-8", "Turkish"},
        {"pt_PT", "Portuguese"},
        {"es_ES@euro", "Spanish"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR.UTF-8", "SerboCroatian"},
        {"he_IL.UTF-8", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"id_ID", "Indonesian"},
        {"zh", "Chinese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"hi_IN.UTF-8", "English"},  // a language without a table name
        {"", "English"},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(DeviceLanguage::FromLocale(locale), expected) << locale;
    }
}

TEST(DeviceLanguageTest, FirstSetVariableWinsInLibcOrder) {
    using Environment = std::map<std::string, std::string>;
    // LC_ALL goes before LC_MESSAGES, and that before LANG. A variable set to empty text counts as
    // not set, so the second case moves on to German.
    const std::pair<Environment, const char*> cases[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "French"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "German"},
        {{{"LANG", "ru_RU"}}, "Russian"},
        {{}, "English"},
    };
    for (const auto& [environment, expected] : cases) {
        // Behaves like getenv, with null for a name that is not set. The pointer it returns
        // belongs to the map, which outlives the call.
        auto lookup = [&environment](const char* name) -> const char* {
            auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DeviceLanguage::FromEnvironment(lookup), expected);
    }
}

}  // namespace
}  // namespace deepvein::engine
