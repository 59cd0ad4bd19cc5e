/*
 * Checks how JSON text is read into plain structs and written back out. Item and Info each list
 * their members in JsonFields, pairing a JSON name with a member pointer, and ReadJsonRecord and
 * WriteJsonRecord work from that list. Info mixes numbers, text, an optional and a list of nested
 * Items, so one struct serves all the tests. They feed it text, then compare the filled members or
 * the exact message of the AssetError.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonRecord.h"

namespace deepvein::engine {
namespace {

// Value starts as "unset" rather than empty, so an absent member can be told from one read as an
// empty string.
struct Item {
    std::string Key;
    std::string Value = "unset";

    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"Key", &Item::Key}, JsonField{"Value", &Item::Value}};
    }
};

// Level and Volume start at values other than zero, so a reader that cleared absent members would
// fail the defaults test.
struct Info {
    std::vector<std::string> GameVersion;
    bool ForceUpdate = false;
    std::int64_t ServerTime = 0;
    int Level = 3;
    float Volume = 0.5f;
    std::uint8_t Small = 0;
    std::optional<std::string> Note;
    std::vector<Item> Items;

    // The order counts: "{}" lacks several required members, and the refusing test expects
    // GameVersion, the first entry here, to be the one named.
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"GameVersion", &Info::GameVersion},
                          JsonField{"ForceUpdate", &Info::ForceUpdate},
                          JsonField{"ServerTime", &Info::ServerTime},
                          JsonField{"Level", &Info::Level},
                          JsonField{"Volume", &Info::Volume},
                          JsonField{"Small", &Info::Small},
                          JsonField{"Note", &Info::Note},
                          JsonField{"Items", &Info::Items}};
    }
};

TEST(JsonRecordTest, ReadsEveryKindOfMember) {
    // The values sit at edges: ServerTime needs more than 32 bits, 255 is the largest
    // std::uint8_t, and Volume is a whole number read into a float. "Unknown" matches no field and
    // must be passed over without an error.
    auto info = ReadJsonRecord<Info>(R"({
        "GameVersion": ["1.0.3", "1.0.4"], "ForceUpdate": true, "ServerTime": 1700000000123,
        "Level": -4, "Volume": 1, "Small": 255, "Note": "hi",
        "Items": [{"Key": "Gold", "Value": "Gold"}, {"Key": "Gem"}], "Unknown": [1, 2]
    })");
    EXPECT_EQ(info.GameVersion, (std::vector<std::string>{"1.0.3", "1.0.4"}));
    EXPECT_TRUE(info.ForceUpdate);
    EXPECT_EQ(info.ServerTime, 1700000000123);
    EXPECT_EQ(info.Level, -4);
    EXPECT_EQ(info.Volume, 1.0f);
    EXPECT_EQ(info.Small, 255);
    EXPECT_EQ(info.Note, "hi");
    ASSERT_EQ(info.Items.size(), 2u);
    EXPECT_EQ(info.Items[0].Value, "Gold");
    EXPECT_EQ(info.Items[1].Value, "unset");  // absent in the nested record too
}

TEST(JsonRecordTest, AbsentMembersKeepTheirDefaults) {
    auto info = ReadJsonRecord<Info>("{}");
    EXPECT_TRUE(info.GameVersion.empty());
    EXPECT_FALSE(info.ForceUpdate);
    EXPECT_EQ(info.ServerTime, 0);
    EXPECT_EQ(info.Level, 3);
    EXPECT_EQ(info.Volume, 0.5f);
    EXPECT_FALSE(info.Note.has_value());
}

TEST(JsonRecordTest, RefusingAbsentMembersNamesTheFirstMissingOneButLetsOptionalsGo) {
    const char* const complete = R"({
        "GameVersion": [], "ForceUpdate": false, "ServerTime": 1, "Level": 2, "Volume": 0.5,
        "Small": 3, "Items": [{"Key": "Gold", "Value": "Gold"}]
    })";
    const auto info = ReadJsonRecord<Info>(complete, JsonAbsent::Refuse);
    EXPECT_FALSE(info.Note.has_value());
    struct Case {
        const char* text;
        const char* message;
    };
    // In the second case only the last Item is incomplete, so the message must carry its index,
    // counted from 0, as well as the member's name.
    const Case cases[] = {
        {"{}", "GameVersion is missing"},
        {R"({"GameVersion": [], "ForceUpdate": false, "ServerTime": 1, "Level": 2, "Volume": 0.5,
             "Small": 3, "Items": [{"Key": "Gold", "Value": "Gold"}, {"Key": "Gem"}]})",
         "Items[1].Value is missing"},
    };
    for (const Case& c : cases) {
        try {
            ReadJsonRecord<Info>(c.text, JsonAbsent::Refuse);
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AssetError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(JsonRecordTest, FailuresNameTheMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The range cases lie just outside or far outside the member's type: 2147483648 is one more
    // than a 32-bit int holds, -1 is below an unsigned byte, and 1e300 fits a double but not a
    // float. 17.5 must be refused rather than cut to 17, and 1 does not pass for true.
    const Case cases[] = {
        {R"({"ServerTime": "1700000000"})", "ServerTime: expected an integer, got a string"},
        {R"({"ServerTime": 17.5})", "ServerTime: expected an integer, got a floating-point number"},
        {R"({"ForceUpdate": 1})", "ForceUpdate: expected a boolean, got a number"},
        {R"({"ForceUpdate": null})", "ForceUpdate: expected a boolean, got null"},
        {R"({"GameVersion": "1.0"})", "GameVersion: expected an array, got a string"},
        {R"({"GameVersion": ["1.0", 2]})", "GameVersion[1]: expected a string, got a number"},
        {R"({"Items": [{"Key": "a"}, {"Key": false}]})",
         "Items[1].Key: expected a string, got a boolean"},
        {R"({"Items": [7]})", "Items[0]: expected an object, got a number"},
        {R"({"Level": 2147483648})", "Level: 2147483648 is out of range"},
        {R"({"Small": -1})", "Small: -1 is out of range"},
        {R"({"Volume": 1e300})", "Volume: 1e+300 is out of range"},
        {R"([1, 2])", "JSON text: expected an object, got an array"},
    };
    for (const auto& c : cases) {
        try {
            ReadJsonRecord<Info>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

TEST(JsonRecordTest, TextThatIsNotJsonFails) {
    // 1e400 is too large even for a double, unlike the 1e300 above, which is reported as a member
    // out of range. Empty text fails too, while "{}" is a valid record.
    for (const char* text : {"", "{\"Level\": ", "not json", "{\"Level\": 1e400}"}) {
        EXPECT_THROW(ReadJsonRecord<Info>(text), AssetError) << text;
    }
}

TEST(JsonRecordTest, WrittenRecordReadsBackTheSame) {
    Info info;
    info.GameVersion = {"2.0"};
    info.ServerTime = -5;
    info.Note = "n";
    info.Items = {{"k", "v"}};
    // dump() makes text of the written JSON, so the round trip goes through the parser as well.
    auto again = ReadJsonRecord<Info>(WriteJsonRecord(info).dump());
    EXPECT_EQ(again.GameVersion, info.GameVersion);
    EXPECT_EQ(again.ServerTime, -5);
    EXPECT_EQ(again.Note, "n");
    ASSERT_EQ(again.Items.size(), 1u);
    EXPECT_EQ(again.Items[0].Key, "k");
    EXPECT_TRUE(WriteJsonRecord(Info{})["Note"].is_null());
}

}  // namespace
}  // namespace deepvein::engine
