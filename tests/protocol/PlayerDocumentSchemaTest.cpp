/*
 * Checks which player documents the schema accepts, and where and why it refuses the others.
 * ValidatePlayerDocument is given JSON trees and ParsePlayerDocumentText raw text, which adds the
 * rules on size, nesting and syntax. SchemaCases builds its documents mostly by changing one
 * member of the encoded sample and gives the path that the error must carry. The remaining tests
 * fix the wording of reasons, the exact limits and the encoder's treatment of U+0000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

// Encodes a new document on each call, so a case can change its copy without touching the others.
json GoodDocument() {
    return EncodePlayerDocument(testing::FullPlayerDocument());
}

// Nested arrays `levels` deep around a zero.
std::string NestedArrays(int levels) {
    // NestedArrays(2) gives [[0]]. The number must not be negative, since it is converted to an
    // unsigned length.
    return std::string(levels, '[') + "0" + std::string(levels, ']');
}

struct SchemaCase {
    const char* name;
    json document;
    const char* path;  // nullptr: valid
};

std::vector<SchemaCase> SchemaCases() {
    // Sets the member at a JSON pointer in a fresh good document. A missing member is created,
    // which is how /Cheats and /Statistic/Deaths become unknown fields.
    auto with = [](const char* pointer, json value) {
        json document = GoodDocument();
        document[json::json_pointer(pointer)] = std::move(value);
        return document;
    };
    auto without = [](const char* section, const char* field) {
        json document = GoodDocument();
        document[section].erase(field);
        return document;
    };
    json deep = GoodDocument();
    // The document and Statistic are two levels, so 31 arrays make 33, one more than the 32
    // allowed.
    deep["Statistic"]["Taps"] = json::parse(NestedArrays(31));
    json lastMiner = GoodDocument();
    // The sample has three miners, so this one gets index 3, as the expected path /Miners/3/Rank
    // shows. Its level is fine and only the unknown field is at fault.
    lastMiner["Miners"].push_back({{"Level", 1}, {"Rank", 2}});
    json sectionGone = GoodDocument();
    // A section that is absent is valid, unlike one that is present but null, which a case below
    // refuses.
    sectionGone.erase("Tutorial");

    // Number types are strict in one direction: a mantissa may be the integer 3, but an integer
    // field refuses 3.0. Negative zero passes because it is not less than zero. Strings with
    // U+0000 are built with an explicit length, since a plain C string would end at that
    // character. Infinity and NaN can be tested only on a tree built in memory, because JSON text
    // has no way to write them.
    return {
        {"good document", GoodDocument(), nullptr},
        {"new player", EncodePlayerDocument(PlayerDocument{}), nullptr},
        {"absent field", without("Statistic", "PlayTime"), nullptr},
        {"absent section", sectionGone, nullptr},
        {"empty object", json::object(), nullptr},
        {"null string", with("/System/PlayerName", nullptr), nullptr},
        {"whole mantissa", with("/Resources/Gold/Mantissa", 3), nullptr},
        {"largest 64-bit", with("/Statistic/Taps", std::numeric_limits<std::int64_t>::max()),
         nullptr},
        {"largest 32-bit", with("/Resources/Gem", std::numeric_limits<std::int32_t>::max()),
         nullptr},
        {"smallest exponent",
         with("/Resources/Gold/Exponent", std::numeric_limits<std::int64_t>::min()), nullptr},
        {"largest finite exponent",
         with("/Statistic/TotalMinedGold/Exponent", std::numeric_limits<std::int64_t>::max() - 1),
         nullptr},
        {"negative zero gold", with("/Resources/Gold/Mantissa", -0.0), nullptr},
        {"negative gold", with("/Resources/Gold/Mantissa", -3.25), "/Resources/Gold/Mantissa"},
        {"infinite gold",
         with("/Resources/Gold/Exponent", std::numeric_limits<std::int64_t>::max()),
         "/Resources/Gold/Exponent"},
        {"negative gems", with("/Resources/Gem", -1000), "/Resources/Gem"},
        {"negative old gems", with("/Game/Gem", -1), "/Game/Gem"},
        {"negative pickaxe level", with("/Pickaxe/Level", -1), "/Pickaxe/Level"},
        {"negative miner level", with("/Miners/1/Level", -5), "/Miners/1/Level"},
        {"negative tap counter", with("/Boost/TapCounter", -1), "/Boost/TapCounter"},
        {"negative timer", with("/Equipment/Rope/Timer", -60), "/Equipment/Rope/Timer"},
        {"negative taps", with("/Statistic/Taps", -1), "/Statistic/Taps"},
        {"negative quest progress", with("/CurrentQuest/Done/Mantissa", -1.0),
         "/CurrentQuest/Done/Mantissa"},
        {"negative clock", with("/System/LocalTime", -1), "/System/LocalTime"},
        {"U+0000 in a string", with("/System/PlayerName", std::string("Ann\0", 4)),
         "/System/PlayerName"},
        {"U+0000 in a nested string", with("/Game/Gold", std::string("\0", 1)), "/Game/Gold"},
        {"bool as string", with("/System/Ban", "false"), "/System/Ban"},
        {"null bool", with("/Tutorial/GemBar", nullptr), "/Tutorial/GemBar"},
        {"string as number", with("/System/Version", 14), "/System/Version"},
        {"integer as text", with("/Pickaxe/Level", "3"), "/Pickaxe/Level"},
        {"fractional integer", with("/Boost/TapCounter", 2.5), "/Boost/TapCounter"},
        {"whole float for integer", with("/Statistic/Taps", 3.0), "/Statistic/Taps"},
        {"int32 too large", with("/Resources/Gem", 2147483648LL), "/Resources/Gem"},
        {"int32 too small", with("/Game/Gem", -2147483649LL), "/Game/Gem"},
        {"int64 too large", with("/Statistic/PlayTime", std::numeric_limits<std::uint64_t>::max()),
         "/Statistic/PlayTime"},
        {"mantissa as string", with("/Statistic/TotalMinedGold/Mantissa", "1"),
         "/Statistic/TotalMinedGold/Mantissa"},
        {"infinite mantissa",
         with("/Statistic/MaxMinedPerTap/Mantissa", std::numeric_limits<double>::infinity()),
         "/Statistic/MaxMinedPerTap/Mantissa"},
        {"nan mantissa", with("/CurrentQuest/Done/Mantissa", std::nan("")),
         "/CurrentQuest/Done/Mantissa"},
        {"big number as number", with("/Resources/Gold", 5), "/Resources/Gold"},
        {"section as array", with("/Equipment", json::array()), "/Equipment"},
        {"null section", with("/Bonuses", nullptr), "/Bonuses"},
        {"timestamp as number", with("/System/LastGameTime", 1714566600), "/System/LastGameTime"},
        {"malformed timestamp", with("/System/LastGameTime", "yesterday"), "/System/LastGameTime"},
        {"miners as object", with("/Miners", json::object()), "/Miners"},
        {"miner as number", with("/Miners/1", 25), "/Miners/1"},
        {"condition out of range", with("/CurrentQuest/Condition", 8), "/CurrentQuest/Condition"},
        {"negative reward", with("/CurrentQuest/Reward", -1), "/CurrentQuest/Reward"},
        {"unknown top-level field", with("/Cheats", true), "/Cheats"},
        {"unknown section field", with("/Statistic/Deaths", 1), "/Statistic/Deaths"},
        {"unknown big number field", with("/Resources/Gold/Sign", 1), "/Resources/Gold/Sign"},
        {"unknown miner field", lastMiner, "/Miners/3/Rank"},
        {"too deep", deep, ""},
        {"not an object", json::array({1, 2}), ""},
        {"null document", json(nullptr), ""},
    };
}

TEST(PlayerDocumentSchema, ValidatesEachRule) {
    for (const SchemaCase& c : SchemaCases()) {
        const Validation result = ValidatePlayerDocument(c.document);
        if (c.path == nullptr) {
            EXPECT_TRUE(result.Ok()) << c.name << ": " << result.Error().Describe();
        } else {
            // Stops this test when a bad document is accepted, because the lines below read an
            // error that would not exist.
            ASSERT_FALSE(result.Ok()) << c.name;
            EXPECT_EQ(result.Error().Path, c.path) << c.name << ": " << result.Error().Describe();
            EXPECT_FALSE(result.Error().Reason.empty()) << c.name;
        }
    }
}

// What the game itself sends always passes: its encoder leaves U+0000 out of every string.
TEST(PlayerDocumentSchema, TheGamesEncoderNeverWritesNul) {
    PlayerDocument document = testing::FullPlayerDocument();
    // The explicit length of 4 keeps the characters after the U+0000; without it the name would be
    // just An and the test would prove nothing.
    document.System.PlayerName = std::string("An\0n", 4);
    document.System.Email = std::string("\0", 1);
    const json encoded = EncodePlayerDocument(document);
    EXPECT_TRUE(ValidatePlayerDocument(encoded).Ok());
    EXPECT_EQ(encoded["System"]["PlayerName"], "Ann");
    EXPECT_EQ(encoded["System"]["Email"], "");
    // The encoder drops the character, but JSON from elsewhere can still carry it as an escape,
    // which the parser turns into a real U+0000. The validator therefore has to refuse it itself.
    EXPECT_EQ(ValidatePlayerDocument(json::parse(R"({"System":{"PlayerName":"a\u0000"}})"))
                  .Error()
                  .Reason,
              "string contains U+0000");
}

TEST(PlayerDocumentSchema, ReasonSaysWhatWasWrong) {
    json document = GoodDocument();
    // 1e10 is a whole number, but it is stored as floating point, so the type is refused before
    // the range matters. The integer 10000000000 below passes the type check and fails against the
    // 32-bit maximum of 2147483647.
    document["Resources"]["Gem"] = 1e10;
    EXPECT_EQ(ValidatePlayerDocument(document).Error().Reason,
              "expected an integer, got a fractional number");
    document["Resources"]["Gem"] = 10000000000LL;
    EXPECT_EQ(ValidatePlayerDocument(document).Error().Reason, "integer out of the 32-bit range");
}

TEST(PlayerDocumentSchema, RangeReasonsNameTheRule) {
    json document = GoodDocument();
    document["Resources"]["Gem"] = -1000;
    EXPECT_EQ(ValidatePlayerDocument(document).Error().Reason, "must not be negative, got -1000");
    // Starts from a good document again, so that the negative gems cannot be the error reported
    // for the exponent.
    document = GoodDocument();
    document["Resources"]["Gold"]["Exponent"] = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(ValidatePlayerDocument(document).Error().Reason,
              "the largest exponent stands for infinity");
}

TEST(PlayerDocumentSchema, DepthLimitCountsTheDocumentItself) {
    // Document (1) > Statistic (2) > Taps arrays: 30 more reach exactly 32.
    json document = GoodDocument();
    document["Statistic"]["Taps"] = json::parse(NestedArrays(30));
    const Validation atLimit = ValidatePlayerDocument(document);
    // The document is still refused, since an array is no integer. What shows that the depth was
    // accepted is the path, which leads to the field itself.
    ASSERT_FALSE(atLimit.Ok());
    EXPECT_EQ(atLimit.Error().Path, "/Statistic/Taps");  // wrong type, but not too deep
}

TEST(PlayerDocumentSchema, TextOfAGoodDocumentParses) {
    const json document = GoodDocument();
    const auto parsed = ParsePlayerDocumentText(document.dump());
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().Describe();
    // Comparing whole trees shows that parsing also returns the document unchanged, not just that
    // it accepts it.
    EXPECT_EQ(parsed.Value(), document);
}

TEST(PlayerDocumentSchema, TextIsRefusedBeforeParsing) {
    struct Case {
        const char* name;
        std::string text;
        // Only the beginning is compared, which leaves room for details after it, such as where
        // the JSON broke off.
        const char* reasonStart;
    };
    const std::string huge = R"({"System":{"PlayerName":")" + std::string(10 << 20, 'a') + "\"}}";
    // The name alone fills the limit and the JSON around it adds 28 bytes, so this text is only
    // slightly too large, while the one above has over ten million.
    const std::string oversized =
        R"({"System":{"PlayerName":")" + std::string(kMaxPlayerDocumentBytes, 'a') + "\"}}";
    // Some texts break two rules, and the reason shows which is reported. The nested arrays are no
    // object either, but are refused for their depth. The run of opening braces is refused as
    // invalid JSON, since a second brace cannot stand where a key must.
    const Case cases[] = {
        {"10 MB", huge, "larger than 262144 bytes"},
        {"just over the size", oversized, "larger than 262144 bytes"},
        {"100000 deep", NestedArrays(100000), "nested deeper than 32 levels"},
        {"33 deep", NestedArrays(33), "nested deeper than 32 levels"},
        {"100000 deep and unterminated", std::string(100000, '{'), "not valid JSON"},
        {"broken", R"({"System":)", "not valid JSON"},
        {"trailing garbage", R"({} x)", "not valid JSON"},
        {"number overflow", R"({"Resources":{"Gold":{"Mantissa":1e400}}})", "not valid JSON"},
        {"invalid UTF-8", "{\"System\":{\"PlayerName\":\"\xff\"}}", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"not an object", "[1]", "expected an object"},
        {"unknown field", R"({"Hack":1})", "unknown field"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParsePlayerDocumentText(c.text);
        ASSERT_FALSE(parsed.Ok()) << c.name;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the reason begins with the expected text.
        EXPECT_EQ(parsed.Error().Reason.rfind(c.reasonStart, 0), 0u)
            << c.name << ": " << parsed.Error().Describe();
    }
}

TEST(PlayerDocumentSchema, TextAtTheSizeLimitIsAccepted) {
    std::string text = R"({"System":{"PlayerName":""}})";
    // The text ends in a quote and two braces, so three characters from the end is just inside the
    // name. The number of letters is worked out from the size before the insertion and fills the
    // text to exactly the limit, which must still be accepted.
    text.insert(text.size() - 3, kMaxPlayerDocumentBytes - text.size(), 'a');
    ASSERT_EQ(text.size(), kMaxPlayerDocumentBytes);
    EXPECT_TRUE(ParsePlayerDocumentText(text).Ok());
}

}  // namespace
}  // namespace deepvein::protocol
