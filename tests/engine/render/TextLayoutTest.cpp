#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace deepvein::engine {
namespace {

// Every character 10 pixels wide.
int Measure(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

// Joins each line's pieces, so the tests compare the text without depending on how it was split.
std::vector<std::string> Lines(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        std::string text;
        for (const auto& piece : line.pieces) {
            text += piece.text;
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(TextLayoutTest, BreaksBetweenWordsAtTheWidthAndAtNewlines) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // "one two" is exactly 70 wide and fits. Spaces at a break are dropped, both of them in "one
    // two", while leading ones stay. A word wider than the limit is kept whole, and empty text
    // still gives one line.
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one  two", 40, {"one", "two"}},
        {"unbreakable word", 50, {"unbreakable", "word"}},
        {"a\nb", 0, {"a", "b"}},
        {"  indented", 0, {"  indented"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(LayoutText({{c.text, Color::White()}}, c.width, Measure)), c.lines)
            << "\"" << c.text << "\" at " << c.width;
    }
}

TEST(TextLayoutTest, ColouredRunsKeepTheirColourAndPlaceAcrossALine) {
    const Color gold = *Color::FromHex("#FFD700");
    const auto lines = LayoutText(
        {{"Taps: ", Color::White()}, {"12", gold}, {" total", Color::White()}}, 0, Measure);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 3u);
    EXPECT_EQ(lines[0].pieces[1].text, "12");
    EXPECT_EQ(lines[0].pieces[1].color, gold);
    // Each piece starts where the one before ends: 6 characters make 60, two more 80, and the last
    // six bring the width to 140.
    EXPECT_EQ(lines[0].pieces[1].x, 60);
    EXPECT_EQ(lines[0].pieces[2].x, 80);
    EXPECT_EQ(lines[0].width, 140);
}

// Widths count bytes, so "…" (three of them) is 30 pixels and a two-byte letter 20.
TEST(TextLayoutTest, ACutLineEndsWithAnEllipsisAtAWholeCharacter) {
    struct Case {
        std::string text;
        int width;
        bool always;
        std::string shown;
    };
    // In "Gold pieces" the ellipsis takes 30 of the 60 pixels and leaves room for three letters.
    // "ab …" would also be exactly 60, but the space is still removed.
    const std::vector<Case> cases = {
        {"abc", 60, false, "abc"},           // fits: left alone
        {"abc", 60, true, "abc…"},           // text after it was dropped
        {"Gold pieces", 60, false, "Gol…"},  //
        {"Größe", 60, false, "Gr…"},         // "Grö…" is 70: never half a letter
        {"ab cdef", 60, false, "ab…"},       // no space before the ellipsis
        {"abcdef", 20, false, "…"},          // nothing else has room
    };
    for (const Case& c : cases) {
        auto lines = LayoutText({{c.text, Color::White()}}, 0, Measure);
        CutWithEllipsis(lines[0], c.width, Measure, c.always);
        EXPECT_EQ(Lines(lines), std::vector<std::string>{c.shown}) << c.text << " in " << c.width;
        // A lone ellipsis is three bytes and 30 pixels wide, more than the 20 allowed, so the
        // width check leaves it out.
        if (c.shown.size() > 3) {
            EXPECT_LE(lines[0].width, c.width) << c.text;
        }
    }
}

TEST(TextLayoutTest, ACutKeepsTheColoursOfWhatStays) {
    const Color gold = *Color::FromHex("#FFD700");
    auto lines = LayoutText({{"Gold ", Color::White()}, {"12345", gold}}, 0, Measure);
    // "Gold " takes 50, "1" 10 and the ellipsis 30, exactly 90. The ellipsis joins the gold piece
    // and takes its colour.
    CutWithEllipsis(lines[0], 90, Measure);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[1].text, "1…");
    EXPECT_EQ(lines[0].pieces[1].color, gold);
    EXPECT_EQ(lines[0].pieces[1].x, 50);
    EXPECT_EQ(lines[0].width, 90);
}

}  // namespace
}  // namespace deepvein::engine
