// The simulated SDK's settings file: what it may say, and what is refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ads/AdSimulationSettings.h"

namespace deepvein::engine {
namespace {

// A row holds a file's text, whether that text must be accepted, and the settings expected from
// it. Refused rows stop after `accepted`, because the test returns before it compares the numbers
// left at their defaults.
struct Case {
    const char* name = "";
    const char* text = "";
    bool accepted = false;
    double loadDelay = 0.0;
    double loadFailure = 0.0;
    double showFailure = 0.0;
    double video = 0.0;
    bool banner = false;
};

// gtest finds this overload by the argument's namespace and prints a failing row by its name
// instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class AdSimulationSettingsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AdSimulationSettingsTest, ReadsOverItsBase) {
    const Case& c = GetParam();
    // Keys that a file leaves out keep the values of this base, so the rows "Empty" and
    // "UnknownKeysAreIgnored" spell out the player defaults. A change to those defaults has to be
    // carried into the rows.
    const AdSimulationSettings base = AdSimulationSettings::PlayerDefaults();
    std::string error;
    const auto settings = AdSimulationSettings::FromJson(c.text, base, &error);
    ASSERT_EQ(settings.has_value(), c.accepted) << c.text;
    // A refusal has to come with a reason, and there is no value to dereference after it.
    if (!settings) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_DOUBLE_EQ(settings->loadDelaySeconds, c.loadDelay);
    EXPECT_DOUBLE_EQ(settings->loadFailureRate, c.loadFailure);
    EXPECT_DOUBLE_EQ(settings->showFailureRate, c.showFailure);
    EXPECT_DOUBLE_EQ(settings->videoSeconds, c.video);
    EXPECT_EQ(settings->banner, c.banner);
}

// In the clamping row a rate of 7 becomes 1, a delay of -3 becomes 0 and a video of 1e9 seconds
// becomes 3600. A value of the wrong type is not replaced by the base's: it refuses the whole
// text.
INSTANTIATE_TEST_SUITE_P(
    Files, AdSimulationSettingsTest,
    ::testing::Values(Case{"Empty", "{}", true, 3.0, 0.0, 0.0, 5.0, true},
                      Case{"EveryKey",
                           R"({"loadDelaySeconds":0.5,"loadFailureRate":0.25,"showFailureRate":1,)"
                           R"("videoSeconds":2,"banner":false})",
                           true, 0.5, 0.25, 1.0, 2.0, false},
                      Case{"OutOfRangeIsClamped",
                           R"({"loadFailureRate":7,"loadDelaySeconds":-3,"videoSeconds":1e9})",
                           true, 0.0, 1.0, 0.0, 3600.0, true},
                      Case{"UnknownKeysAreIgnored", R"({"unknown":1})", true, 3.0, 0.0, 0.0, 5.0,
                           true},
                      Case{"TextForANumber", R"({"videoSeconds":"5"})", false},
                      Case{"NumberForABool", R"({"banner":1})", false},
                      Case{"NotAnObject", "[1,2]", false}, Case{"Broken", "{not json", false},
                      Case{"Nothing", "", false}));

}  // namespace
}  // namespace deepvein::engine
