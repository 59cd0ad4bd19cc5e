#include <gtest/gtest.h>

#include "framework/localization/UpperCase.h"

namespace deepvein {
namespace {

struct UpperCase {
    const char* text;
    EnumSystemLanguage language;
    const char* upper;
};

class UpperCaseTable : public testing::TestWithParam<UpperCase> {};

TEST_P(UpperCaseTable, FollowsTheRulesOfTheLanguage) {
    const UpperCase& c = GetParam();
    EXPECT_EQ(ToUpperCase(c.text, c.language), c.upper) << c.text;
}

using L = EnumSystemLanguage;

INSTANTIATE_TEST_SUITE_P(
    Table, UpperCaseTable,
    testing::Values(
        UpperCase{"gold per tap", L::English, "GOLD PER TAP"}, UpperCase{"", L::English, ""},
        // German sharp s grows into two letters; umlauts are Latin-1.
        UpperCase{"Straße", L::German, "STRASSE"}, UpperCase{"größer", L::German, "GRÖSSER"},
        UpperCase{"Schließen über", L::German, "SCHLIESSEN ÜBER"},
        UpperCase{"déjà vu ÿ", L::French, "DÉJÀ VU Ÿ"},
        // Turkish keeps the dot on i; the dotless ı loses nothing.
        UpperCase{"istanbul ılık", L::Turkish, "İSTANBUL ILIK"},
        UpperCase{"istanbul", L::English, "ISTANBUL"},
        UpperCase{"Türkçe şişli", L::Turkish, "TÜRKÇE ŞİŞLİ"},
        UpperCase{"istanbul", L::Unknown, "ISTANBUL"},
        // Latin Extended-A: Polish, Czech, Hungarian, Latvian.
        UpperCase{"zażółć gęślą jaźń", L::Polish, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        UpperCase{"příliš žluťoučký kůň", L::Czech, "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"},
        UpperCase{"őrült ű", L::Hungarian, "ŐRÜLT Ű"},
        UpperCase{"ģērbšanās", L::Latvian, "ĢĒRBŠANĀS"},
        // Greek: final sigma; accents are dropped in Greek and kept elsewhere.
        UpperCase{"χρυσός", L::Greek, "ΧΡΥΣΟΣ"},
        UpperCase{"ώρα άνθρωπος Αθήνα ΐ", L::Greek, "ΩΡΑ ΑΝΘΡΩΠΟΣ ΑΘΗΝΑ Ϊ"},
        // An accent that kept two vowels apart turns into a diaeresis.
        UpperCase{"Μαΐου τρόλεϊ άυλος", L::Greek, "ΜΑΪΟΥ ΤΡΟΛΕΪ ΑΫΛΟΣ"},
        UpperCase{"ά", L::English, "Ά"},
        // Cyrillic, with the letters outside the basic alphabet.
        UpperCase{"золото ёжик", L::Russian, "ЗОЛОТО ЁЖИК"},
        UpperCase{"ґанок їжак є", L::Ukrainian, "ҐАНОК ЇЖАК Є"},
        UpperCase{"ўзбек", L::Belarusian, "ЎЗБЕК"},
        UpperCase{"ђурђевак", L::SerboCroatian, "ЂУРЂЕВАК"},
        // Uncased scripts, digits, symbols and other planes pass through.
        UpperCase{"金 1,50K € 🙂", L::English, "金 1,50K € 🙂"},
        // Colour tags stay readable for the text widget.
        UpperCase{"<color=#ffaa00>gold</color> x2", L::English, "<color=#ffaa00>GOLD</color> X2"},
        // A broken byte sequence is kept as it is.
        UpperCase{"a\xC3", L::English, "A\xC3"}, UpperCase{"\xC3(b", L::English, "\xC3(B"}));

}  // namespace
}  // namespace deepvein
