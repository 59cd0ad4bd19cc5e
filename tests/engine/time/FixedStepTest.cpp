/*
 * Checks how frame times of any length are turned into whole fixed steps. Time carries the
 * remainder from frame to frame, scales it and caps the steps of one frame; the last test confirms
 * that the engine calls FixedUpdate to match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace deepvein::engine {
namespace {

struct StepCase {
    const char* name;
    std::vector<double> frames;
    std::vector<int> steps;  // fixed steps run by each frame
    float scale = 1.0f;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, RunsAsManyStepsAsAreDue) {
    const StepCase& c = GetParam();
    // Steps of 0.02 s, at most 8 in one frame.
    Time time(TimeSettings{0.02, 8});
    time.SetScale(c.scale);
    std::vector<int> steps;
    for (double frame : c.frames) {
        steps.push_back(time.BeginFrame(frame));
    }
    EXPECT_EQ(steps, c.steps);
}

// Traced for "uneven": 0.005 is too short; 0.036 gives one step and leaves 0.016; 0.017 gives
// none; 0.040 gives two; the empty frame gives none. In "long_frame_capped", 25 steps are due and
// 8 run.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(StepCase{"sixty_fps",
                               {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60},
                               {0, 1, 1, 1, 1, 1}},
                      StepCase{"exact_ticks", {0.02, 0.02, 0.02, 0.04}, {1, 1, 1, 2}},
                      StepCase{"uneven", {0.005, 0.031, 0.001, 0.023, 0.0}, {0, 1, 0, 2, 0}},
                      StepCase{"long_frame_capped", {0.5, 0.02}, {8, 1}},
                      StepCase{"half_speed", {0.02, 0.02, 0.02, 0.02}, {0, 1, 0, 1}, 0.5f},
                      StepCase{"stopped", {0.1, 0.1}, {0, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.02 has no exact binary form, so a plain comparison of accumulated time could come out one step
// short.
TEST(TimeTest, FiftyFramesOfOneTickMakeFiftyStepsDespiteRounding) {
    Time time;
    int steps = 0;
    for (int i = 0; i < 50; ++i) {
        steps += time.BeginFrame(0.02);
    }
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(time.Now(), 1.0, 1e-9);
}

TEST(TimeTest, CappedStepsAreDroppedNotCarried) {
    Time time(TimeSettings{0.02, 3});
    EXPECT_EQ(time.BeginFrame(0.2), 3);
    // 0.2 s makes 10 steps due; 3 run and 7 are dropped, so the next frame owes just its own.
    EXPECT_EQ(time.DroppedSteps(), 7u);
    EXPECT_EQ(time.BeginFrame(0.02), 1);
}

TEST(TimeTest, EngineCallsFixedUpdateOncePerStep) {
    struct Counter : Component {
        int fixed = 0;
        int frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    Engine engine(EngineSettings{TimeSettings{0.02, 8}});
    auto& counter = engine.GetScene().CreateRoot("C").AddComponent<Counter>();
    for (double frame : {0.016, 0.016, 0.016, 0.05, 0.002}) {
        engine.Frame(frame);
    }
    // The frames run 0, 1, 1, 2 and 1 steps; that this equals the number of frames is chance.
    EXPECT_EQ(counter.fixed, 5);  // 0.1 s of game time
    EXPECT_EQ(counter.frames, 5);
}

}  // namespace
}  // namespace deepvein::engine
