/*
 * Encodes samples as WAV bytes, reads them back as a clip, and damages such bytes to see what the
 * reader tolerates and what it refuses.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/audio/WavClip.h"

namespace deepvein::engine {
namespace {

TEST(WavClipTest, EncodedSamplesComeBackAsAClipOfTheirLength) {
    const std::vector<std::int16_t> samples(11025, 1000);
    const auto clip = WavClip::FromBytes("beep", WavClip::EncodeMono16(samples, 22050));
    EXPECT_EQ(clip->id, "beep");
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, 0.5);
    ASSERT_TRUE(clip->wav);
    // 44 bytes of headers come before the samples, which take two bytes each; 11025 of them at
    // 22050 Hz last 0.5 s.
    EXPECT_EQ(clip->wav->size(), 44u + samples.size() * 2);
}

TEST(WavClipTest, ChunksBeforeTheDataAreSkippedAndAnOverlongDataSizeIsCut) {
    std::vector<std::uint8_t> bytes = WavClip::EncodeMono16(std::vector<std::int16_t>(100), 1000);
    // A "LIST" chunk of odd size (padded) between the format and the data.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts: 12 bytes of RIFF header and 24 of format chunk.
    // The inserted chunk is 12 bytes long, so the data size now lies at 36 + 12 + 4. The reader
    // must cut it to the bytes present: 100 samples at 1000 Hz, 0.1 s.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    bytes[36 + 12 + 4] = 0xFF;  // data size far beyond the file
    bytes[36 + 12 + 5] = 0xFF;
    EXPECT_DOUBLE_EQ(WavClip::LengthSeconds(bytes), 0.1);
}

TEST(WavClipTest, WhatIsNotPlayableIsRefusedWithTheClipNamed) {
    std::vector<std::uint8_t> compressed = WavClip::EncodeMono16({1, 2}, 8000);
    compressed[20] = 2;  // ADPCM
    // In turn: no bytes, a RIFF file of another form, a format tag other than PCM, and a WAVE
    // header with no chunks after it.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
        compressed,
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}};
    for (const auto& bytes : bad) {
        try {
            WavClip::FromBytes("boom", bytes);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("\"boom\""), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace deepvein::engine
