/*
 * Pins the "[Level]: message" format by comparing all captured lines in call order, so a missing,
 * extra or reordered line fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/Log.h"
#include "log/LogCapture.h"

namespace deepvein {
namespace {

TEST(Log, EveryLevelWritesItsNameAndTheMessageToTheOneOutput) {
    // Declared first, so it is capturing before the first line is written.
    const logging::LogCapture log;
    Log::Info("a");
    Log::Verbose("b");
    Log::Debug("c");
    Log::Warning("Load old save");
    Log::Error("x");
    Log::Critical("y");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Info]: a", "[Verbose]: b", "[Debug]: c",
                                                     "[Warning]: Load old save", "[Error]: x",
                                                     "[Critical]: y"}));
}

}  // namespace
}  // namespace deepvein
