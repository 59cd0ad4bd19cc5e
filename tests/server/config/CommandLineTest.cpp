/*
 * Checks how command-line arguments and environment variables become a server configuration, and
 * which input is refused. Apart from the help test, the tests go through one helper that hands the
 * parser a map in place of the real environment, so results do not depend on the machine they run
 * on. A refusal shows as an empty result together with an error text. The shared leaderboard's URL
 * is followed one step further, into the Redis address made from it.
 */
#include <gtest/gtest.h>

#include <map>

#include "server/backend/redis/RedisClient.h"
#include "server/config/CommandLine.h"

namespace deepvein::backend {
namespace {

// A variable missing from the map is reported as not set, while one with an empty value is
// reported as set and empty. The data folder test needs that difference.
std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& environment,
                                 std::string& error) {
    return ParseCommandLine(
        args,
        [&](const std::string& name) -> std::optional<std::string> {
            auto it = environment.find(name);
            // Wrapping the value gives both branches a common type; a bare string and nullopt have
            // none.
            return it == environment.end() ? std::nullopt : std::optional(it->second);
        },
        error);
}

TEST(CommandLineTest, FlagsWinOverEnvironmentAndDefaultsAreSafe) {
    std::string error;
    const auto defaults = Parse({}, {{"HOME", "/home/ann"}}, error);
    ASSERT_TRUE(defaults);
    // Loopback by default: other machines cannot connect until a host is set.
    EXPECT_EQ(defaults->Config.Host, "127.0.0.1");
    EXPECT_EQ(defaults->Config.DataDir, "/home/ann/.local/share/deepvein/server");
    EXPECT_EQ(defaults->Config.Identity.Cost.MemoryBytes, PasswordCost::Standard().MemoryBytes);
    EXPECT_FALSE(defaults->Config.TokenKey);

    // Covers both spellings, a flag with its value as the next argument and one joined by an
    // equals sign. The port is given twice, and the flag's 9000 wins over the variable's 7000. The
    // words from "admin" on are kept whole, in the form RunAdminCommand takes.
    const auto line = Parse({"--port", "9000", "--data-dir=/srv/dv", "admin", "ban", "u1"},
                            {{"DEEPVEIN_PORT", "7000"},
                             {"DEEPVEIN_DATABASE_URL", "postgresql://db/dv"},
                             {"DEEPVEIN_TOKEN_KEY", "abc"}},
                            error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Config.Port, 9000);
    EXPECT_EQ(line->Config.DataDir, "/srv/dv");
    EXPECT_EQ(line->Config.DatabaseUrl, "postgresql://db/dv");
    EXPECT_EQ(line->Config.TokenKey, "abc");
    EXPECT_EQ(line->Admin, (std::vector<std::string>{"admin", "ban", "u1"}));
    EXPECT_TRUE(line->Config.Leaderboard.empty()) << "the boards stay in memory by default";
}

TEST(CommandLineTest, TheDefaultDataFolderIgnoresRelativeBaseDirectories) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string dataDir;
    };
    // An absolute XDG_DATA_HOME wins. A relative or empty one counts as not set and falls back to
    // HOME, and when HOME is relative too, a folder under the working directory is left.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/deepvein/server"},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/deepvein/server"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/deepvein/server"},
        {{{"HOME", "home/ann"}}, "deepvein-data"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = Parse({}, c.environment, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->Config.DataDir, c.dataDir);
    }
}

TEST(CommandLineTest, TheSharedLeaderboardIsARedisUrl) {
    std::string error;
    const auto line =
        Parse({"--leaderboard", "redis://:secret@cache.internal:6380?prefix=eu"}, {}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Config.Leaderboard, "redis://:secret@cache.internal:6380?prefix=eu");
    // The prefix gains a colon, so "eu" becomes "eu:". Without a port or a prefix the defaults are
    // 6379 and "deepvein:".
    const RedisAddress address = ParseRedisUrl(line->Config.Leaderboard);
    EXPECT_EQ(address.Host, "cache.internal");
    EXPECT_EQ(address.Port, 6380);
    EXPECT_EQ(address.Password, "secret");
    EXPECT_EQ(address.KeyPrefix, "eu:");
    EXPECT_EQ(ParseRedisUrl("redis://cache").Port, 6379);
    EXPECT_EQ(ParseRedisUrl("redis://cache").KeyPrefix, "deepvein:");
}

TEST(CommandLineTest, RefusesUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"--port", "70000"},
        {"--port"},
        {"--threads", "x"},
        {"--password-cost", "0"},
        {"--leaderboard", "http://cache:6379"},
        {"--leaderboard", "redis://:6379"},
        {"--leaderboard", "redis://cache:99999"},
        {"--leaderboard", "redis://cache/2"},
        {"--new-accounts-per-hour", "0"},
        {"--password-threads", "0"},
        {"--max-connections-per-address", "0"},
        {"--trusted-proxy", "10.0.0.0/33"},
        {"--trusted-proxy", "10.0.0.1,not-an-address"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, {}, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLineTest, TrustedProxiesAddUpAndAFlagReplacesTheVariable) {
    std::string error;
    const auto fromVariable =
        Parse({}, {{"DEEPVEIN_TRUSTED_PROXY", "10.0.0.0/8, 192.0.2.7"}}, error);
    ASSERT_TRUE(fromVariable) << error;
    EXPECT_TRUE(fromVariable->Config.Proxies.Contains("10.20.30.40"));
    EXPECT_TRUE(fromVariable->Config.Proxies.Contains("192.0.2.7"));

    const auto fromFlags =
        Parse({"--trusted-proxy", "172.16.0.0/12", "--trusted-proxy=2001:db8::/32"},
              {{"DEEPVEIN_TRUSTED_PROXY", "10.0.0.0/8"}}, error);
    ASSERT_TRUE(fromFlags) << error;
    EXPECT_TRUE(fromFlags->Config.Proxies.Contains("172.20.0.1"));
    EXPECT_TRUE(fromFlags->Config.Proxies.Contains("2001:db8::5"));
    EXPECT_FALSE(fromFlags->Config.Proxies.Contains("10.20.30.40"));
}

TEST(CommandLineTest, HelpListsEverySetting) {
    const std::string help = HelpText();
    // A list kept by hand and matched as plain text: a new setting is checked only once its name
    // is added here.
    for (const char* name :
         {"--host", "--port", "--data-dir", "--database-url", "--key-file", "DEEPVEIN_TOKEN_KEY",
          "--leaderboard", "--trusted-proxy", "--max-connections-per-address", "--password-threads",
          "admin ban", "maintenance", "versions", "force-update", "admin reindex"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace deepvein::backend
