/*
 * Checks how an animation player moves, fades and scales its node as engine frames pass, and when
 * it reports the end of a clip. The fixture registers three clips on one node, and both the
 * per-play callback and the finished event write into one log, so a test can compare their order.
 * Time moves only through `Run`, in fixed frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/app/Engine.h"

namespace deepvein::engine {
namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest() {
        // The last two numbers are the clip's length and its reach: one second and 80 units of
        // rise here, then 0.2 s down to a scale of 0.8 for the press.
        player.AddClip(clips::RiseAndFade("MinedText", 1.0f, 80.0f));
        player.AddClip(clips::PressPulse("OrePress", 0.2f, 0.8f));
        player.AddClip(clips::HighlightFlash("Highlight", 0.5f, 0.2f));
    }
    void Run(double seconds) {
        // Adding 0.5 rounds the frame count, so a quotient that lands just under a whole number
        // does not lose a frame: 0.08 s gives 4 frames and 0.5 s gives 25.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            engine.Frame(0.02);
        }
    }

    std::vector<std::string> log;
    Engine engine;
    Node& node = engine.GetScene().CreateRoot("Text");
    AnimationPlayer& player = node.AddComponent<AnimationPlayer>();
    // Members are built in this order, so the player exists before it is subscribed to, and the
    // subscription goes before the engine and the log its handler writes to.
    Subscription finished = player.FinishedEvent().Subscribe(
        [this](const std::string& name) { log.push_back("finished " + name); });
};

TEST_F(AnimationPlayerTest, RiseAndFadeCallsItsEndOnceAtTheEnd) {
    player.Play("MinedText", [&] { log.push_back("end"); });
    Run(0.5);
    EXPECT_TRUE(player.IsPlaying("MinedText"));
    // Half of the 80 units after half of the second; up is negative y. The fade has not begun yet.
    EXPECT_NEAR(node.GetTransform().animationOffset.y, -40.0f, 1.0f);
    EXPECT_FLOAT_EQ(node.Alpha(), 1.0f);
    // 26 more frames make 51, or 1.02 s, just past the clip's end.
    Run(0.52);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(node.Alpha(), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "finished MinedText"}));
    Run(1.0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimationPlayerTest, RestartCutsTheRunningClipWithoutItsEnd) {
    player.Play("MinedText", [&] { log.push_back("first"); });
    Run(0.6);
    player.Play("MinedText", [&] { log.push_back("second"); });
    // No frame has run since the restart, so playing a clip must itself put the node back to the
    // clip's first pose.
    EXPECT_EQ(node.Alpha(), 1.0f);
    Run(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "finished MinedText"}));
}

TEST_F(AnimationPlayerTest, PressPulseReturnsToFullSizeAndFlashLoops) {
    player.Play("OrePress");
    Run(0.08);
    EXPECT_NEAR(node.GetTransform().scale.x, 0.8f, 0.01f);
    Run(0.2);
    EXPECT_EQ(node.GetTransform().scale, (Vec2{1, 1}));
    player.Play("Highlight");
    Run(2.0);
    EXPECT_TRUE(player.IsPlaying("Highlight"));
    EXPECT_FALSE(player.Play("Nope"));
}

TEST_F(AnimationPlayerTest, PausesWhileItsNodeIsInactiveAndFollowsTimeScale) {
    player.Play("MinedText", [&] { log.push_back("end"); });
    node.SetActive(false);
    Run(2.0);
    EXPECT_TRUE(log.empty());
    node.SetActive(true);
    // At double speed half a second of frames covers the whole one-second clip, which the two
    // inactive seconds did not advance.
    engine.GetTime().SetScale(2.0f);
    Run(0.5);
    EXPECT_EQ(log.front(), "end");
}

}  // namespace
}  // namespace deepvein::engine
