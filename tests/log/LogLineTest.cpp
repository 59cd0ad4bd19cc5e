/*
 * Checks the text that FormatLogLine makes from a level and a message, with one table row per
 * case.
 */
#include <gtest/gtest.h>

#include <string>

#include "log/LogLine.h"

namespace deepvein::logging {
namespace {

struct LineCase {
    LogLevel level;
    const char* message;
    const char* line;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLineTest, NamesTheLevelInBracketsBeforeTheMessage) {
    EXPECT_EQ(FormatLogLine(GetParam().level, GetParam().message), GetParam().line);
}

// Besides one plain message for each of six levels, two rows cover edges: an empty message keeps
// the space after the colon, and a message with its own colon and brackets passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(Levels, LogLineTest,
                         ::testing::Values(LineCase{LogLevel::Info, "Application started",
                                                    "[Info]: Application started"},
                                           LineCase{LogLevel::Verbose, "v", "[Verbose]: v"},
                                           LineCase{LogLevel::Debug, "d", "[Debug]: d"},
                                           LineCase{LogLevel::Warning, "w", "[Warning]: w"},
                                           LineCase{LogLevel::Error, "e", "[Error]: e"},
                                           LineCase{LogLevel::Critical, "", "[Critical]: "},
                                           LineCase{LogLevel::Info, "a: [b]", "[Info]: a: [b]"}));

}  // namespace
}  // namespace deepvein::logging
