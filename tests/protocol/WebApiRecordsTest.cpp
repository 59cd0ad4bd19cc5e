/*
 * Checks the JSON form of two small records, ServerInfo and InstallGameInfo. Each is encoded and
 * compared with a literal, then decoded and compared with the record. Further texts show that
 * absent members take their defaults and that wrong types fail with the path of the member.
 */
#include <gtest/gtest.h>

#include "protocol/InstallGameInfo.h"
#include "protocol/ServerInfo.h"

namespace deepvein::protocol {
namespace {

using nlohmann::json;

TEST(ServerInfo, RoundTripsUnderItsFieldNames) {
    const ServerInfo info{{"1.4.1", "1.4.2"}, true, 1714566600, true};
    const json encoded = EncodeServerInfo(info);
    // Both sides are parsed trees, so member order and the line break in the literal do not
    // matter.
    EXPECT_EQ(encoded, json::parse(R"({"GameVersion":["1.4.1","1.4.2"],"ForceUpdate":true,
                                       "ServerTime":1714566600,"EngineeringWorks":true})"));
    const auto decoded = DecodeServerInfo(encoded);
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.Value(), info);
}

TEST(ServerInfo, AbsentNullAndUnknownMembersReadAsDefaults) {
    // A null GameVersion reads like an absent one and the unknown Motd is skipped, so both texts
    // give the default record.
    for (const char* text : {R"({})", R"({"GameVersion":null,"Motd":"hi"})"}) {
        const auto decoded = DecodeServerInfo(json::parse(text));
        ASSERT_TRUE(decoded.Ok()) << text;
        EXPECT_EQ(decoded.Value(), ServerInfo{}) << text;
    }
}

TEST(ServerInfo, WrongTypesFailWithTheirPath) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Values are not converted: 1 is not taken for true, and 1714566600.5 is not cut to a whole
    // number. In a list the index joins the path, so the number in second place is /GameVersion/1.
    const Case cases[] = {
        {R"({"GameVersion":"1.4.2"})", "/GameVersion"},
        {R"({"GameVersion":["1.4.2",3]})", "/GameVersion/1"},
        {R"({"ForceUpdate":"yes"})", "/ForceUpdate"},
        {R"({"ServerTime":1714566600.5})", "/ServerTime"},
        {R"({"EngineeringWorks":1})", "/EngineeringWorks"},
        {R"("")", ""},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeServerInfo(json::parse(c.text));
        ASSERT_FALSE(decoded.Ok()) << c.text;
        EXPECT_EQ(decoded.Error().Path, c.path) << decoded.Error().Describe();
    }
}

TEST(InstallGameInfo, RoundTripsAndDefaults) {
    EXPECT_EQ(EncodeInstallGameInfo({true}), json::parse(R"({"GameInstalled":true})"));
    EXPECT_EQ(DecodeInstallGameInfo(json::parse(R"({"GameInstalled":true})")).Value(),
              InstallGameInfo{true});
    EXPECT_EQ(DecodeInstallGameInfo(json::object()).Value(), InstallGameInfo{});
    // The word true in quotes is a string and is refused, not read as a bool.
    const auto wrong = DecodeInstallGameInfo(json::parse(R"({"GameInstalled":"true"})"));
    ASSERT_FALSE(wrong.Ok());
    EXPECT_EQ(wrong.Error().Path, "/GameInstalled");
}

}  // namespace
}  // namespace deepvein::protocol
