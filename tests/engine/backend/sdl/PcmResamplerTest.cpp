#include <gtest/gtest.h>

#include "engine/backend/sdl/PcmResampler.h"

namespace deepvein::engine {
namespace {

TEST(PcmResamplerTest, PitchChangesTheLengthAndInterpolatesBetweenFrames) {
    // Stereo: left rises 0, 100, 200, 300; right stays -50.
    const std::vector<std::int16_t> frames = {0, -50, 100, -50, 200, -50, 300, -50};
    EXPECT_EQ(ResamplePcm(frames, 2, 1.0), frames);
    EXPECT_EQ(ResamplePcm(frames, 2, 2.0), (std::vector<std::int16_t>{0, -50, 200, -50}));
    const std::vector<std::int16_t> slow = ResamplePcm(frames, 2, 0.5);
    ASSERT_EQ(slow.size(), 16u);
    EXPECT_EQ(slow[2], 50);  // halfway between the first two frames
    EXPECT_EQ(slow[3], -50);
    EXPECT_EQ(slow[14], 300);  // the end holds the last frame
    EXPECT_TRUE(ResamplePcm({}, 2, 1.5).empty());
}

}  // namespace
}  // namespace deepvein::engine
