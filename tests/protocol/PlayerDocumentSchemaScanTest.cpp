/*
 * Compares ScanPlainPlayerDocument, which reads a player document straight from its text, with the
 * longer way through ParsePlayerDocumentText and DecodePlayerDocument. The scan may decline a
 * text, but a document it does return must be one the longer way accepts and decodes to an equal
 * value. ExpectAgreement tests exactly that, and both tests call it: one on hand-written texts
 * that also state whether the scan should take them, the other on random documents and altered
 * copies of them.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "protocol/PlayerDocumentJson.h"
#include "protocol/PlayerDocumentSchema.h"
#include "protocol/PlayerDocumentSchemaScan.h"
#include "tests/protocol/SamplePlayerDocument.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

// The promise: whatever the scan reads, the full check accepts, and decodes to the same thing.
void ExpectAgreement(const std::string& text, const std::string& what) {
    const std::optional<PlayerDocument> scanned = ScanPlainPlayerDocument(text);
    // Declining is allowed, so a scan that declined everything would pass here. The `scanned`
    // column and the scannedGood count below are what demand that it takes plain documents.
    if (!scanned) {
        return;
    }
    const auto parsed = ParsePlayerDocumentText(text);
    ASSERT_TRUE(parsed.Ok()) << what << ": scanned but refused: " << parsed.Error().Describe()
                             << "\n"
                             << text;
    // Rejecting unknown fields here means that a scan which silently skipped one would show up as
    // a disagreement.
    const auto decoded = DecodePlayerDocument(parsed.Value(), UnknownFields::Reject);
    ASSERT_TRUE(decoded.Ok()) << what;
    EXPECT_TRUE(decoded.Value() == *scanned) << what << ": read differently\n" << text;
}

std::string Good() {
    return EncodePlayerDocument(testing::FullPlayerDocument()).dump();
}

// Returns the sample document's text with `valueText` in place of the member at `pointer`. A
// pointer to a member that does not exist adds it, which is how the unknown-field cases are made.
std::string With(const char* pointer, const std::string& valueText) {
    // Spliced as text, so the case is exactly what the scan sees.
    json document = EncodePlayerDocument(testing::FullPlayerDocument());
    document[json::json_pointer(pointer)] = "@@";
    std::string text = document.dump();
    // The placeholder is four characters long with its quotes. Replacing it in the text allows
    // values that no json object could hold: With("/Statistic/Taps", "012") gives \"Taps\":012.
    text.replace(text.find("\"@@\""), 4, valueText);
    return text;
}

struct ScanCase {
    const char* name;
    std::string text;
    bool scanned;  // false: left to the full check, whatever its answer
};

TEST(PlayerDocumentSchemaScan, ReadsWhatTheGameWritesAndLeavesTheRest) {
    // Any 18-digit integer fits in 64 bits, while 19 digits may not: the largest is
    // 9223372036854775807. So 1000000000000000000 is to be left to the full check although it
    // would fit. The too-large case adds nothing but spaces, which are accepted elsewhere, so only
    // its size can be the reason for declining.
    const std::vector<ScanCase> cases = {
        {"the game's document", Good(), true},
        {"new player", EncodePlayerDocument(PlayerDocument{}).dump(), true},
        {"empty object", "{}", true},
        {"spaces around everything", " {\t\"Pickaxe\" :\r\n{ \"Level\" : 3 } } \n", true},
        {"null string", With("/System/PlayerName", "null"), true},
        {"minus zero", With("/Statistic/Taps", "-0"), true},
        {"exponent mantissa", With("/Resources/Gold/Mantissa", "1.5E+3"), true},
        {"whole mantissa", With("/Resources/Gold/Mantissa", "3"), true},
        {"largest 32-bit", With("/Resources/Gem", "2147483647"), true},
        // Well formed but out of range: refused by the full check, so never taken here.
        {"negative gems", With("/Resources/Gem", "-1000"), false},
        {"negative mantissa", With("/Statistic/MaxMinedPerTap/Mantissa", "-2.5"), false},
        {"infinite exponent", With("/Resources/Gold/Exponent", "9223372036854775807"), false},
        {"18-digit integer", With("/Statistic/Taps", "999999999999999999"), true},
        {"empty miners", With("/Miners", "[]"), true},
        // Left: the full check decides (some of these it accepts).
        {"escaped quote", With("/System/PlayerName", R"("a\"b")"), false},
        {"escaped U+0000", With("/System/PlayerName", R"("a\u0000")"), false},
        {"non-ASCII name", With("/System/PlayerName", "\"J\xc3\xb6rg\""), false},
        {"invalid UTF-8", With("/System/PlayerName", "\"\xff\""), false},
        {"raw tab in a string", With("/System/PlayerName", "\"a\tb\""), false},
        {"19-digit integer", With("/Statistic/Taps", "1000000000000000000"), false},
        {"int64 overflow", With("/Statistic/Taps", "9223372036854775808"), false},
        {"int32 overflow", With("/Resources/Gem", "2147483648"), false},
        {"whole float for integer", With("/Statistic/Taps", "3.0"), false},
        {"exponent for integer", With("/Statistic/Taps", "1e3"), false},
        {"leading zero", With("/Statistic/Taps", "012"), false},
        {"plus sign", With("/Statistic/Taps", "+1"), false},
        {"bare fraction", With("/Resources/Gold/Mantissa", ".5"), false},
        {"dot without digits", With("/Resources/Gold/Mantissa", "1."), false},
        {"underflowing mantissa", With("/Resources/Gold/Mantissa", "1e-400"), false},
        {"overflowing mantissa", With("/Resources/Gold/Mantissa", "1e400"), false},
        {"long whole mantissa", With("/Resources/Gold/Mantissa", "12345678901234567890"), false},
        {"string for bool", With("/System/Ban", "\"true\""), false},
        {"null bool", With("/System/Ban", "null"), false},
        {"null section", With("/Bonuses", "null"), false},
        {"section as array", With("/Equipment", "[]"), false},
        {"miner as number", With("/Miners/0", "5"), false},
        {"enum out of range", With("/CurrentQuest/Condition", "8"), false},
        {"negative enum", With("/CurrentQuest/Reward", "-1"), false},
        {"bad timestamp", With("/System/LastGameTime", "\"yesterday\""), false},
        {"unknown field", With("/Statistic/Deaths", "1"), false},
        {"unknown big number field", With("/Resources/Gold/Sign", "1"), false},
        {"repeated field", R"({"Pickaxe":{"Level":1,"Level":"x"}})", false},
        {"repeated section", R"({"Miners":[{"Level":1}],"Miners":[]})", false},
        {"trailing comma", R"({"Pickaxe":{"Level":1,}})", false},
        {"trailing text", Good() + "x", false},
        {"two documents", Good() + Good(), false},
        {"byte order mark", "\xef\xbb\xbf" + Good(), false},
        {"truncated", Good().substr(0, Good().size() - 1), false},
        {"not an object", "[1,2]", false},
        {"empty text", "", false},
        {"too large", Good() + std::string(kMaxPlayerDocumentBytes, ' '), false},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(ScanPlainPlayerDocument(c.text).has_value(), c.scanned) << c.name;
        ExpectAgreement(c.text, c.name);
    }
}

// Random documents, and random damage to them: the scan never takes one the full check refuses
// or reads one differently, and it takes every undamaged one.
TEST(PlayerDocumentSchemaScan, AgreesWithTheFullCheckOnGeneratedDocuments) {
    // A fixed seed lets a failure be repeated. The engine's sequence is set by the standard but
    // that of the distributions is not, so another standard library may produce other documents.
    std::mt19937_64 random(20261224);
    // Gives a number from 0 to n - 1. n must not be zero, as n - 1 would wrap around to the
    // largest 64-bit value.
    auto pick = [&](std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random);
    };
    // Texts put in place of a field whatever its type, so most are wrong for most fields. Several
    // sit at a limit, such as 2147483647 and 2147483648 on either side of the 32-bit one, and `00`
    // and `1.` are not JSON at all.
    const std::vector<std::string> values = {
        "0",
        "-0",
        "1",
        "-1",
        "7",
        "2147483647",
        "2147483648",
        "-2147483649",
        "9223372036854775807",
        "1.5",
        "-2.25e-3",
        "1e308",
        "1e309",
        "true",
        "false",
        "null",
        "\"\"",
        "\"x\"",
        "\"2024-05-01T12:30:00Z\"",
        "{}",
        "[]",
        "[{}]",
        "{\"Level\":1}",
        "{\"Mantissa\":1,\"Exponent\":2}",
        "\"\\u0041\"",
        "00",
        "1.",
    };
    std::size_t scannedGood = 0;
    constexpr std::size_t kDocuments = 1500;
    for (std::size_t n = 0; n < kDocuments; ++n) {
        PlayerDocument document = testing::FullPlayerDocument();
        // The remainder has at most 18 digits, the longest integer the scan is expected to take.
        // For the gems below, the remainder by 2147483648 is at most 2147483647, the largest
        // 32-bit value. Larger numbers would make the count at the end fail.
        document.Statistic.Taps = static_cast<std::int64_t>(random() % 1000000000000000000ULL);
        document.Statistic.TotalMinedGold.Mantissa =
            std::uniform_real_distribution<double>(0.0, 10.0)(random);
        document.Resources.Gem = static_cast<std::int32_t>(random() % 2147483648ULL);
        document.Miners.resize(pick(8));
        document.System.PlayerName = "Player " + std::to_string(random() % 100000);
        json tree = EncodePlayerDocument(document);
        const std::string good = tree.dump();
        scannedGood += ScanPlainPlayerDocument(good).has_value() ? 1 : 0;
        ExpectAgreement(good, "generated");

        // One field of a random section set to a random value, or dropped, or an unknown one.
        std::vector<std::string> sections;
        for (const auto& [key, value] : tree.items()) {
            sections.push_back(key);
        }
        // A reference into the tree, so the changes below show up when the tree is dumped.
        json& section = tree[sections[pick(sections.size())]];
        const std::string value = values[pick(values.size())];
        // Miners is an array and is replaced whole in the other branch. The test for emptiness
        // also keeps pick from being called with zero.
        if (section.is_object() && !section.empty()) {
            auto field = section.begin();
            std::advance(field, static_cast<std::ptrdiff_t>(pick(section.size())));
            // 0 drops the field and 1 adds an unknown one; 2 and 3 both replace the value, so that
            // happens in half the cases.
            const std::uint64_t how = pick(4);
            if (how == 0) {
                section.erase(field);
            } else if (how == 1) {
                section["Unknown"] = 1;
            } else {
                *field = "@@";
            }
        } else {
            section = "@@";
        }
        std::string text = tree.dump();
        // After a drop or an added field there is no placeholder, and the text stays as dumped.
        if (const auto at = text.find("\"@@\""); at != std::string::npos) {
            text.replace(at, 4, value);
        }
        ExpectAgreement(text, "changed field");

        // And a damaged byte of the text.
        std::string damaged = good;
        const std::size_t at = pick(damaged.size());
        // Characters that matter to JSON's structure, strings and numbers, then a control
        // character and a byte that is not valid UTF-8 on its own. The array has no terminator, so
        // its size in bytes is the number of choices.
        const char bytes[] = {'"', '\\', ',', ':', '{', '}',    '[',   ']',
                              '0', '-',  '.', 'e', ' ', '\x01', '\x80'};
        // Replaces, removes or inserts one byte with equal chance. The result may still be a good
        // document, which is fine because only agreement is tested.
        switch (pick(3)) {
            case 0:
                damaged[at] = bytes[pick(sizeof bytes)];
                break;
            case 1:
                damaged.erase(at, 1);
                break;
            default:
                damaged.insert(at, 1, bytes[pick(sizeof bytes)]);
                break;
        }
        ExpectAgreement(damaged, "damaged text");
        // An ASSERT inside ExpectAgreement ends only that function, so the loop has to stop
        // itself; otherwise one disagreement could be followed by hundreds more.
        if (HasFailure()) {
            return;
        }
    }
    // Declined texts pass ExpectAgreement unnoticed, so this is what proves that each undamaged
    // document was really scanned.
    EXPECT_EQ(scannedGood, kDocuments);
}

}  // namespace
}  // namespace deepvein::protocol
