/*
 * Checks how colour tags are split into coloured runs, how letters outside ASCII are upper-cased,
 * and how the Text widget joins the two while counting changes to what it shows.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

const Color kBase = Color::White();
// The hex form is accepted with or without the leading #. Dereferencing relies on both strings
// being valid.
const Color kRed = *Color::FromHex("#FF0000");
const Color kGreen = *Color::FromHex("00FF00");

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, SplitsColourTagsIntoRuns) {
    // Tags nest: after the inner closing tag, "d" is red again, not the base colour. An unclosed
    // tag colours the rest. A tag with a bad colour stays as plain text together with its closing
    // tag, as does a closing tag with no opening one, and empty text gives no runs.
    const std::vector<RichCase> cases = {
        {"plain", {{"plain", kBase}}},
        {"<color=#FF0000>x5</color> For 30s", {{"x5", kRed}, {" For 30s", kBase}}},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e",
         {{"a", kBase}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kBase}}},
        {"<color=#FF0000>open", {{"open", kRed}}},
        {"<color=#XYZ>bad</color>", {{"<color=#XYZ>bad</color>", kBase}}},
        {"1 < 2 </color>", {{"1 < 2 </color>", kBase}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
    }
}

TEST(RichTextTest, UpperCasesLatinAndCyrillicLetters) {
    EXPECT_EQ(ToUpperText("miners x2"), "MINERS X2");
    EXPECT_EQ(ToUpperText("größe"), "GRÖßE");  // ß has no one-letter capital
    EXPECT_EQ(ToUpperText("шахтёры"), "ШАХТЁРЫ");
}

TEST(TextWidgetTest, ShowsTaglessUpperCasedTextAndCountsVersions) {
    Engine engine;
    auto& text = engine.GetScene().CreateRoot("Label").AddComponent<Text>();
    const auto v0 = text.Version();
    text.SetValue("<color=#FF0000>x5</color> tap");
    text.SetUpperCase(true);
    // Upper-casing applies to the text between the tags, so the run keeps its colour.
    EXPECT_EQ(text.DisplayedText(), "X5 TAP");
    EXPECT_EQ(text.Runs().front().color, kRed);
    const auto v1 = text.Version();
    EXPECT_GT(v1, v0);
    text.SetValue("<color=#FF0000>x5</color> tap");  // same text: nothing to redraw
    EXPECT_EQ(text.Version(), v1);
}

}  // namespace
}  // namespace deepvein::engine
