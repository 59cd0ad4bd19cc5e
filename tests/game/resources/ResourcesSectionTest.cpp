/*
 * Pins down which of two places in a saved document supplies the player's gold and gems: the field
 * under Game is preferred and the one under Resources is the fallback. The documents are built in
 * memory, so no scene or game is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/resources/ResourcesSection.h"

namespace deepvein {
namespace {

using protocol::PlayerDocument;

PlayerDocument WithGold(protocol::OptionalString older, BigDoubleStruct resources) {
    PlayerDocument document;
    document.Game.Gold = std::move(older);
    document.Resources.Gold = resources;
    return document;
}

struct GoldCase {
    const char* name;
    protocol::OptionalString older;
    BigDoubleStruct resources;
    BigDoubleStruct expected;
};

TEST(ResourcesSectionGold, TheOlderTextWinsUnlessItIsZeroNegativeOrAbsent) {
    // The pairs are mantissa and decimal exponent, so "2500" must come back as {2.5, 3}, not
    // {2500, 0}.
    const std::vector<GoldCase> cases = {
        {"text over resources", "1.5E+25", {3, 0}, {1.5, 25}},
        {"lower-case exponent", "2.5e3", {3, 0}, {2.5, 3}},
        {"plain digits", "2500", {0, 0}, {2.5, 3}},
        {"zero text", "0", {3, 0}, {3, 0}},
        {"negative text", "-5000", {3, 0}, {3, 0}},
        {"empty text", "", {7, 2}, {7, 2}},
        {"absent", std::nullopt, {7, 2}, {7, 2}},
        {"new player", std::nullopt, {0, 0}, {0, 0}},
    };
    for (const GoldCase& c : cases) {
        EXPECT_EQ(ResourcesSection::SavedGold(WithGold(c.older, c.resources)).ToStruct(),
                  c.expected)
            << c.name;
    }
}

// Malformed text is an error, not a reason to fall back, even though Resources holds a usable 1
// here.
TEST(ResourcesSectionGold, TextThatIsNotANumberThrows) {
    EXPECT_THROW(ResourcesSection::SavedGold(WithGold("lots", {1, 0})), BigValueFormatError);
}

TEST(ResourcesSectionGem, TheOlderGemsWinWhenSet) {
    PlayerDocument document;
    document.Resources.Gem = 9;
    EXPECT_EQ(ResourcesSection::SavedGem(document), 9);
    document.Game.Gem = 4;
    EXPECT_EQ(ResourcesSection::SavedGem(document), 4);
}

}  // namespace
}  // namespace deepvein
