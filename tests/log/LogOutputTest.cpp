/*
 * Tests which sink receives a written line when redirects are nested, when a sink writes a line
 * itself and when a sink throws. Each redirect lasts for its scope, so inner blocks decide when
 * the older sink takes over again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "log/LogCapture.h"
#include "log/LogOutput.h"

namespace deepvein::logging {
namespace {

TEST(LogOutputTest, TheNewestRedirectTakesTheLinesAndTheOlderOneComesBack) {
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    // The sink refers to the local vectors, so they are declared first and outlive the redirects.
    const LogOutput::Redirect outerRedirect(
        [&](std::string_view line) { outer.emplace_back(line); });
    LogOutput::Write("one");
    {
        const LogOutput::Redirect innerRedirect(
            [&](std::string_view line) { inner.emplace_back(line); });
        LogOutput::Write(LogLevel::Warning, "two");
    }
    LogOutput::Write("three");
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"[Warning]: two"}));
}

TEST(LogOutputTest, ALineWrittenFromInsideTheSinkGoesToStandardErrorInsteadOfDeadlocking) {
    std::vector<std::string> kept;
    const LogOutput::Redirect redirect([&](std::string_view line) {
        kept.emplace_back(line);
        // Only the outer line writes again, so even a sink that did receive the nested line would
        // not recurse without end.
        if (line == "outer") {
            LogOutput::Write("nested");
        }
    });
    ::testing::internal::CaptureStderr();
    LogOutput::Write("outer");
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(kept, std::vector<std::string>{"outer"});
    EXPECT_EQ(stderrText, "nested\n");
}

TEST(LogOutputTest, AThrowingSinkLeavesTheOutputUsable) {
    {
        const LogOutput::Redirect redirect([](std::string_view) { throw std::runtime_error("x"); });
        EXPECT_THROW(LogOutput::Write("boom"), std::runtime_error);
    }
    // The throwing redirect has ended by now. Had the exception left the output in its state of
    // running a sink, this line would miss the capture.
    const LogCapture log;
    LogOutput::Write("after");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace deepvein::logging
