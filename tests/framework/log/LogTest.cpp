#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogOutput.h"
#include "framework/log/Log.h"

namespace deepvein {
namespace {

TEST(Log, EveryLevelWritesItsNameAndTheMessageToTheOneOutput) {
    std::vector<std::string> lines;
    const engine::LogOutput::Redirect capture(
        [&lines](std::string_view line) { lines.emplace_back(line); });
    Log::Info("a");
    Log::Verbose("b");
    Log::Debug("c");
    Log::Warning("Load old save");
    Log::Error("x");
    Log::Critical("y");
    EXPECT_EQ(lines, (std::vector<std::string>{"[Info]: a", "[Verbose]: b", "[Debug]: c",
                                               "[Warning]: Load old save", "[Error]: x",
                                               "[Critical]: y"}));
}

}  // namespace
}  // namespace deepvein
