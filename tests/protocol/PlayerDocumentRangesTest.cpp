/*
 * Checks the range rules for a PlayerDocument in memory, and the section by section reading of a
 * stored one. RangeCases supplies functions that each spoil one field of the sample document, and
 * the first test takes every one through check, clamp, second check and encoding. The
 * ReadableSections tests damage encoded JSON instead, and compare what is read with a document
 * whose damaged sections are back at their defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentRanges.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

// An exponent of this value marks a big number as infinite, so the largest finite exponent is one
// less.
constexpr std::int64_t kInfinityExponent = std::numeric_limits<std::int64_t>::max();

struct RangeCase {
    const char* name;
    std::function<void(PlayerDocument&)> spoil;
    // Serves twice: as the path the error must report and as a JSON pointer into the encoded
    // document, so it must name a member that exists there.
    const char* path;
};

// The paths count miners from zero, so the third is /Miners/2, and the sample must hold at least
// three. The not-a-number case matters because NaN compares false with every number, so a bare
// test for less than zero would let it pass.
std::vector<RangeCase> RangeCases() {
    return {
        {"negative gold", [](PlayerDocument& d) { d.Resources.Gold.Mantissa = -1.5; },
         "/Resources/Gold/Mantissa"},
        {"infinite gold", [](PlayerDocument& d) { d.Resources.Gold.Exponent = kInfinityExponent; },
         "/Resources/Gold/Exponent"},
        {"not-a-number maximum",
         [](PlayerDocument& d) { d.Statistic.MaxMinedPerSecond.Mantissa = std::nan(""); },
         "/Statistic/MaxMinedPerSecond/Mantissa"},
        {"negative gems", [](PlayerDocument& d) { d.Resources.Gem = -1000; }, "/Resources/Gem"},
        {"negative third miner", [](PlayerDocument& d) { d.Miners[2].Level = -1; },
         "/Miners/2/Level"},
        {"negative play time", [](PlayerDocument& d) { d.Statistic.PlayTime = -60; },
         "/Statistic/PlayTime"},
        {"reward outside its values", [](PlayerDocument& d) { d.CurrentQuest.Reward = -1; },
         "/CurrentQuest/Reward"},
    };
}

TEST(PlayerDocumentRanges, EachImpossibleValueIsNamedByItsPathAndClampedToZero) {
    // Both starting points must be in range, or the errors below could come from something other
    // than the spoiled field.
    EXPECT_TRUE(CheckPlayerDocumentRanges(testing::FullPlayerDocument()).Ok());
    EXPECT_TRUE(CheckPlayerDocumentRanges(PlayerDocument{}).Ok());
    for (const RangeCase& c : RangeCases()) {
        PlayerDocument document = testing::FullPlayerDocument();
        c.spoil(document);
        const Validation checked = CheckPlayerDocumentRanges(document);
        ASSERT_FALSE(checked.Ok()) << c.name;
        EXPECT_EQ(checked.Error().Path, c.path) << c.name;

        // Clamping reports whether it changed something. It must come before the encoding below,
        // because the encoder aborts in debug builds on a value out of range.
        EXPECT_TRUE(ClampPlayerDocument(document)) << c.name;
        EXPECT_TRUE(CheckPlayerDocumentRanges(document).Ok()) << c.name;
        // Only the spoiled field moved: a big number as a whole, to zero.
        const json clamped = EncodePlayerDocument(document);
        const json pointer = clamped[json::json_pointer(c.path)];
        // Mantissas are encoded as floating-point numbers and the other spoiled fields as
        // integers, so the JSON type decides how to read the zero.
        if (pointer.is_number_float()) {
            EXPECT_EQ(pointer.get<double>(), 0.0) << c.name;
        } else {
            EXPECT_EQ(pointer.get<std::int64_t>(), 0) << c.name;
        }
        PlayerDocument untouched = testing::FullPlayerDocument();
        c.spoil(untouched);
        ClampPlayerDocument(untouched);
        EXPECT_EQ(untouched, document) << c.name;
    }
}

TEST(PlayerDocumentRanges, AValueInRangeIsNeverClamped) {
    PlayerDocument document = testing::FullPlayerDocument();
    // The largest int64 means infinity only as an exponent; for Taps it is an ordinary count. A
    // negative exponent makes a number tiny, not negative, so even the smallest one is in range.
    document.Statistic.Taps = std::numeric_limits<std::int64_t>::max();
    document.Resources.Gold = {9.99, kInfinityExponent - 1};
    document.CurrentQuest.Done = {1.0, std::numeric_limits<std::int64_t>::min()};
    const PlayerDocument before = document;
    EXPECT_FALSE(ClampPlayerDocument(document));
    EXPECT_EQ(document, before);
}

#ifndef NDEBUG
// EXPECT_DEATH looks for its text in what the dying process writes to stderr, so the failed
// check's message must contain that function name. With NDEBUG defined the test is not built.
TEST(PlayerDocumentRangesDeathTest, TheEncoderRefusesAValueNoGameCanHold) {
    PlayerDocument document;
    document.Resources.Gem = -1;
    EXPECT_DEATH((void)EncodePlayerDocument(document), "CheckPlayerDocumentRanges");
}
#endif

TEST(ReadableSections, EachSectionIsReadOnItsOwnAndAnUnreadableOneStartsAtItsDefault) {
    json stored = EncodePlayerDocument(testing::FullPlayerDocument());
    stored["Statistic"]["Taps"] = "many";
    stored["Bonuses"] = nullptr;
    stored["Miners"][1]["Level"] = 2.5;
    stored["Cheats"] = true;  // unknown: skipped, as the game always reads
    const ReadableSections readable = DecodeReadableSections(stored);

    std::vector<std::string> paths;
    for (const ProtocolError& error : readable.Unreadable) {
        paths.push_back(error.Path);
    }
    // The order is part of the expectation: Miners comes before Bonuses, which is neither the
    // order of the damage above nor alphabetical.
    EXPECT_EQ(paths, (std::vector<std::string>{"/Miners/1/Level", "/Bonuses", "/Statistic/Taps"}));

    PlayerDocument expected = testing::FullPlayerDocument();
    // One bad level in the second miner costs the whole list, since a section is kept or reset as
    // a unit.
    expected.Miners = {};
    expected.Bonuses = {};
    expected.Statistic = {};
    EXPECT_EQ(readable.Document, expected);
}

TEST(ReadableSections, ABanSurvivesItsSectionAndNothingSurvivesARootThatIsNoObject) {
    json stored = EncodePlayerDocument(testing::FullPlayerDocument());
    stored["System"]["LastGameTime"] = "yesterday";
    ReadableSections readable = DecodeReadableSections(stored);
    ASSERT_EQ(readable.Unreadable.size(), 1u);
    EXPECT_EQ(readable.Unreadable[0].Path, "/System/LastGameTime");
    // The bad timestamp resets System, as the lost player name shows, but the ban is carried over;
    // otherwise a damaged section would lift it.
    EXPECT_TRUE(readable.Document.System.Ban);
    EXPECT_FALSE(readable.Document.System.PlayerName.has_value());

    readable = DecodeReadableSections(json::array());
    ASSERT_EQ(readable.Unreadable.size(), 1u);
    EXPECT_EQ(readable.Unreadable[0].Path, "");
    EXPECT_EQ(readable.Document, PlayerDocument{});
}

}  // namespace
}  // namespace deepvein::protocol
