/*
 * Checks the JSON encoder and decoder of the player document against each other and against
 * literal values. The shared sample serves as the filled case and a default PlayerDocument as the
 * empty one. The literal checks pin member names and value types, which a round trip alone cannot
 * do, because both directions could change together. The decoding tests cover absent, unknown and
 * wrongly typed members.
 */
#include <gtest/gtest.h>

#include "protocol/PlayerDocumentJson.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

TEST(PlayerDocumentJson, FullDocumentSurvivesTheRoundTrip) {
    const PlayerDocument original = testing::FullPlayerDocument();
    const json encoded = EncodePlayerDocument(original);
    // Through text too, as the store keeps it.
    const auto decoded = DecodePlayerDocument(json::parse(encoded.dump()));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
    EXPECT_EQ(decoded.Value(), original);
}

TEST(PlayerDocumentJson, EncodesTheStoredShape) {
    const json encoded = EncodePlayerDocument(testing::FullPlayerDocument());
    // The sample's 250'000'000 nanoseconds are written as the three digits .250.
    EXPECT_EQ(encoded["System"]["LastGameTime"], "2024-05-01T12:30:00.250Z");
    EXPECT_EQ(encoded["Resources"]["Gold"], json({{"Mantissa", 3.25}, {"Exponent", 41}}));
    EXPECT_EQ(encoded["Equipment"]["WalkieTalkie"], json({{"Timer", 4}}));
    EXPECT_EQ(encoded["Production"]["AdditionalMine"], json({{"IsActive", false}}));
    EXPECT_EQ(encoded["Miners"], json::parse(R"([{"Level":1},{"Level":25},{"Level":300}])"));
    EXPECT_EQ(encoded["CurrentQuest"]["Condition"], 4);
    EXPECT_EQ(encoded["Bonuses"]["Brodwick"], json({{"Done", true}}));
    // The JSON type matters here: the schema check refuses a float for Taps, even a whole one such
    // as 3.0.
    EXPECT_TRUE(encoded["Statistic"]["Taps"].is_number_integer());
    // Counts Miners, the one array, along with the eleven object sections.
    EXPECT_EQ(encoded.size(), 12u);
}

TEST(PlayerDocumentJson, UnsetStringsTravelAsNull) {
    PlayerDocument document;
    // An empty string is a value of its own: it is sent as "" and comes back as "", while an unset
    // one is sent as null and comes back as nullopt.
    document.System.PlayerName = "";
    const json encoded = EncodePlayerDocument(document);
    EXPECT_TRUE(encoded["Game"]["Gold"].is_null());
    EXPECT_TRUE(encoded["System"]["InstallerName"].is_null());
    EXPECT_EQ(encoded["System"]["PlayerName"], "");

    const auto decoded = DecodePlayerDocument(encoded);
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.Value().Game.Gold, std::nullopt);
    EXPECT_EQ(decoded.Value().System.PlayerName, "");
}

TEST(PlayerDocumentJson, AbsentFieldsReadAsZeroValues) {
    const auto empty = DecodePlayerDocument(json::object());
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(empty.Value(), PlayerDocument{});

    // Gaps are filled at each level: Gold brings only its Exponent, so its Mantissa keeps the
    // default, and so do the empty Statistic and the sections that are not there.
    const auto partial = DecodePlayerDocument(json::parse(
        R"({"System":{"PlayerName":"Ann"},"Resources":{"Gold":{"Exponent":3}},"Statistic":{}})"));
    ASSERT_TRUE(partial.Ok());
    PlayerDocument expected;
    expected.System.PlayerName = "Ann";
    expected.Resources.Gold.Exponent = 3;
    EXPECT_EQ(partial.Value(), expected);
}

TEST(PlayerDocumentJson, UnknownFieldsAreSkippedUnlessRefused) {
    // Holds unknown members at two depths. The default reading drops both and still takes Level;
    // the strict one stops at the first it meets.
    const json withExtra = json::parse(R"({"Pickaxe":{"Level":3,"Skin":"gold"},"Extra":1})");
    const auto lenient = DecodePlayerDocument(withExtra);
    ASSERT_TRUE(lenient.Ok());
    EXPECT_EQ(lenient.Value().Pickaxe.Level, 3);

    const auto strict = DecodePlayerDocument(withExtra, UnknownFields::Reject);
    ASSERT_FALSE(strict.Ok());
    EXPECT_EQ(strict.Error().Path, "/Pickaxe/Skin");  // sections are read first
}

TEST(PlayerDocumentJson, WrongTypeNamesThePath) {
    // Array elements are numbered from zero in the path, so the second miner is /Miners/1.
    const auto decoded =
        DecodePlayerDocument(json::parse(R"({"Miners":[{"Level":1},{"Level":"two"}]})"));
    ASSERT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.Error().Describe(), "/Miners/1/Level: expected an integer, got string");
}

}  // namespace
}  // namespace deepvein::protocol
