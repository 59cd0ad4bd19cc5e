#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/audio/GameSounds.h"
#include "game/audio/MineTune.h"

namespace deepvein {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// The samples of a canonical 44-byte-header WAV, after checking every header field.
std::vector<std::int16_t> CheckedSamples(const std::vector<std::uint8_t>& wav) {
    EXPECT_GE(wav.size(), 44u);
    if (wav.size() < 44u) {
        return {};
    }
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(Read32(wav, 16), 16u);
    EXPECT_EQ(Read16(wav, 20), 1);  // PCM
    EXPECT_EQ(Read16(wav, 22), 1);  // mono
    EXPECT_EQ(Read32(wav, 24), 44100u);
    EXPECT_EQ(Read32(wav, 28), 88200u);
    EXPECT_EQ(Read16(wav, 32), 2);
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(Read32(wav, 40), wav.size() - 44);
    std::vector<std::int16_t> samples((wav.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(Read16(wav, 44 + 2 * i));
    }
    return samples;
}

int Loudest(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t last) {
    int loudest = 0;
    for (std::size_t i = first; i < last && i < samples.size(); ++i) {
        loudest = std::max(loudest, std::abs(int{samples[i]}));
    }
    return loudest;
}

class GameSoundsTest : public testing::TestWithParam<std::string_view> {
protected:
    SoundLibrary _library = CreateGameSounds();
};

TEST_P(GameSoundsTest, IsAWellFormedUnclippedClipThatStartsAndEndsInSilence) {
    const auto clip = _library.Get(GetParam());
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->wav, nullptr);
    EXPECT_EQ(clip->id, GetParam());
    const std::vector<std::int16_t> samples = CheckedSamples(*clip->wav);
    ASSERT_FALSE(samples.empty());
    EXPECT_DOUBLE_EQ(clip->lengthSeconds, samples.size() / 44100.0);

    const int loudest = Loudest(samples, 0, samples.size());
    EXPECT_GT(loudest, 32767 / 2) << "too quiet to hear over the music";
    EXPECT_LT(loudest, 32767 * 0.9) << "no headroom: it would clip when voices add up";
    // Rising from silence and fading back to it, not cut: no click when a voice starts or
    // stops.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_LT(Loudest(samples, 0, 8), 32767 / 20);
    EXPECT_LT(Loudest(samples, samples.size() - 44, samples.size()), 32767 / 20);
    // Short effects stay short.
    if (GetParam() != GameClip::kMusic) {
        EXPECT_LT(clip->lengthSeconds, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, GameSoundsTest, testing::ValuesIn(GameClip::kAll),
                         [](const auto& info) { return std::string(info.param); });

TEST(MineTuneTest, LoopsSeamlesslyOverEightBars) {
    const std::vector<std::uint8_t> wav = MineTune::Render();
    const std::vector<std::int16_t> samples = CheckedSamples(wav);
    // Exactly eight bars of four beats at 90 a minute, so a loop keeps the beat.
    EXPECT_EQ(samples.size(), 940800u);
    EXPECT_DOUBLE_EQ(MineTune::Seconds(), 940800 / 44100.0);
    // Every note has rung out before the end, and the first downbeat rises from silence, so
    // the jump from the last sample to the first is inaudible.
    constexpr std::size_t kFiveMs = 220;
    EXPECT_LT(Loudest(samples, samples.size() - kFiveMs, samples.size()), 32767 / 100);
    EXPECT_LT(Loudest(samples, 0, 8), 32767 / 100);
    EXPECT_LT(std::abs(samples.back() - samples.front()), 32767 / 200);
    // ...and music everywhere in between: no bar falls silent.
    const std::size_t bar = samples.size() / 8;
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_GT(Loudest(samples, b * bar + bar / 4, (b + 1) * bar - bar / 4), 32767 / 10)
            << "bar " << b + 1;
    }
}

TEST(GameSoundsTest, RendersTheSameBytesEveryTime) {
    SoundLibrary first = CreateGameSounds();
    SoundLibrary second = CreateGameSounds();
    for (const std::string_view name : GameClip::kAll) {
        EXPECT_EQ(*first.Get(name)->wav, *second.Get(name)->wav) << name;
    }
}

}  // namespace
}  // namespace deepvein
