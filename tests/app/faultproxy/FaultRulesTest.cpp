/*
 * Checks the textual fault commands and the rule list they feed. One table runs command lines
 * through ParseCommand and compares the parsed rule or asks for an error text; the other test
 * applies rules in sequence to one FaultRules and asks which fault a path gets. An empty path in a
 * rule stands for every path.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/deepvein-faultproxy/FaultRules.h"

namespace deepvein::faultproxy {
namespace {

// The rule is compared only where ok is true, so refused lines leave it as {}.
struct ParseCase {
    const char* line;
    bool ok;
    FaultRule rule;
};

TEST(FaultRulesTest, ParsesFaultCommandsAndRefusesMalformedOnes) {
    const ParseCase cases[] = {
        {"pass", true, {"", {FaultKind::Pass}}},
        {"refuse", true, {"", {FaultKind::Refuse}}},
        {"stall on /db/v1/players:query", true, {"/db/v1/players:query", {FaultKind::Stall}}},
        {"status 500", true, {"", {FaultKind::Status, 500}}},
        {"  cut   on /identity ", true, {"/identity", {FaultKind::Cut}}},
        {"delay 2.5 on /identity/v1/session",
         true,
         {"/identity/v1/session", {FaultKind::Delay, 503, 2.5}}},
        {"status 99", false, {}},
        {"status 503.5", false, {}},
        {"status", false, {}},
        {"delay -1", false, {}},
        {"delay nan", false, {}},
        {"delay 1 2", false, {}},
        {"stall on identity", false, {}},  // not a path
        {"refuse on /db", false, {}},      // a refused connection has no path yet
        {"explode", false, {}},
        {"", false, {}},
    };
    for (const ParseCase& test : cases) {
        std::string error;
        const auto command = ParseCommand(test.line, error);
        // The assertion ends the test at the first line whose outcome differs, so later rows are
        // then not tried.
        ASSERT_EQ(command.has_value(), test.ok) << test.line << ": " << error;
        if (command) {
            EXPECT_EQ(command->kind, Command::Kind::SetFault) << test.line;
            EXPECT_EQ(command->rule, test.rule) << test.line;
        } else {
            EXPECT_FALSE(error.empty()) << test.line;
        }
    }
    std::string error;
    EXPECT_EQ(ParseCommand("clear", error)->kind, Command::Kind::Clear);
    EXPECT_EQ(ParseCommand("stats", error)->kind, Command::Kind::Stats);
}

TEST(FaultRulesTest, PathRulesGoFirstAndAFaultForEveryPathReplacesThemAll) {
    FaultRules rules;
    rules.Apply({"/db", {FaultKind::Status, 500}});
    rules.Apply({"/db/v1/players:query", {FaultKind::Stall}});
    // Both rules match this path by prefix; the longer one answers. A path that no rule covers
    // gets Pass.
    EXPECT_EQ(rules.For("/db/v1/players:query").kind, FaultKind::Stall);
    EXPECT_EQ(rules.For("/db/v1/players/u1").kind, FaultKind::Status);
    EXPECT_EQ(rules.For("/api/v2/get_server_time.php").kind, FaultKind::Pass);
    EXPECT_FALSE(rules.Refusing());

    rules.Apply({"/db", {FaultKind::Delay, 503, 1.0}});  // replaces the older /db rule
    EXPECT_EQ(rules.For("/db/v1/players/u1").kind, FaultKind::Delay);
    // Still two: the new /db rule took the old one's place beside the players:query rule.
    EXPECT_EQ(rules.Rules().size(), 2u);

    rules.Apply({"", {FaultKind::Refuse}});
    EXPECT_TRUE(rules.Refusing());
    EXPECT_EQ(rules.Rules().size(), 1u);
    // Pass for every path empties the list instead of being stored as a rule.
    rules.Apply({"", {FaultKind::Pass}});
    EXPECT_TRUE(rules.Rules().empty());
    EXPECT_FALSE(rules.Refusing());
}

}  // namespace
}  // namespace deepvein::faultproxy
