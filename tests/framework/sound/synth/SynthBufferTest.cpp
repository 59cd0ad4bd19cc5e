/*
 * Checks the synthesizer from the envelope up to the finished WAV bytes. The envelope is tested as
 * a formula and as a sample-by-sample walker that must agree with it; the buffer is tested through
 * its raw samples, its scaled 16-bit form and its WAV form. Sample counts follow from 44100
 * samples per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/WavClip.h"
#include "framework/sound/synth/Envelope.h"
#include "framework/sound/synth/SynthBuffer.h"

namespace deepvein {
namespace {

TEST(EnvelopeTest, RisesFallsAndEndsInSilenceWithoutJumps) {
    const Envelope envelope{.attack = 0.01, .decay = 0.1, .sustain = 0.3, .release = 0.05};
    constexpr double kDuration = 0.5;
    EXPECT_EQ(envelope.At(0.0, kDuration), 0.0);
    EXPECT_NEAR(envelope.At(0.01, kDuration), 1.0, 1e-9);
    // The decay starts after the attack, so its exponent is (0.4 - 0.01) / 0.1 = 3.9, which gives
    // a level of about 0.314. The release starts at 0.5 - 0.05 = 0.45 and does not touch this
    // point yet.
    EXPECT_NEAR(envelope.At(0.4, kDuration), 0.3 + 0.7 * std::exp(-3.9), 1e-9);
    EXPECT_EQ(envelope.At(kDuration, kDuration), 0.0);
    EXPECT_EQ(envelope.At(-0.001, kDuration), 0.0);
    // No step anywhere bigger than a smooth curve makes at this resolution.
    double previous = 0.0;
    // The attack climbs from 0 to 1 in 1000 of these steps, about 0.001 a step, so the limit of
    // 0.01 leaves room for a curve but not for a jump.
    for (double t = 0.0; t <= kDuration; t += 1e-5) {
        const double level = envelope.At(t, kDuration);
        EXPECT_LT(std::abs(level - previous), 0.01) << "at " << t;
        previous = level;
    }
    // The release has to flatten out: a straight line from 0.3 over 0.05 s would still stand at
    // 6e-5 here.
    EXPECT_LT(envelope.At(kDuration - 1e-5, kDuration), 1e-6);
}

TEST(EnvelopeTest, TheWalkerGivesTheLevelsOfAt) {
    const Envelope envelope{.attack = 0.01, .decay = 0.08, .sustain = 0.2, .release = 0.1};
    constexpr double kRate = 44100.0;
    constexpr double kDuration = 0.4;
    constexpr double kT0 = 0.3 / kRate;  // a note starting between two samples
    Envelope::Walker walker(envelope, kDuration, kRate, kT0);
    // Runs for 0.5 s, beyond the 0.4 s note, so the silence after its end is compared too.
    for (int i = 0; i < 0.5 * kRate; ++i) {
        const double t = kT0 + i / kRate;
        ASSERT_NEAR(walker.Next(), envelope.At(t, kDuration), 1e-9) << "at " << t;
    }
}

TEST(SynthBufferTest, ScalesToThePeakAndFadesBothEdges) {
    SynthBuffer buffer(0.2);
    // A note that would start and stop abruptly if nothing faded the edges.
    buffer.Add(Tone{.duration = 1.0,
                    .frequency = 440.0,
                    .amplitude = 3.0,
                    .envelope = {.attack = 0.0, .decay = 0.0, .sustain = 1.0, .release = 0.0}});
    // The note is longer than the buffer and is cut at 0.2 s, 8820 samples. Its amplitude of 3
    // does not matter, since the loudest sample is brought to half of full scale, about 16384.
    const std::vector<std::int16_t> pcm = buffer.Pcm16(0.5);
    ASSERT_EQ(pcm.size(), 8820u);
    // Compares magnitudes, because the loudest sample may be a negative one.
    const auto loudest = std::abs(*std::max_element(
        pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); }));
    EXPECT_NEAR(loudest, 16384, 2);
    EXPECT_EQ(pcm.front(), 0);
    EXPECT_EQ(pcm.back(), 0);
}

TEST(SynthBufferTest, SilenceStaysSilentAndRendersTheSameTwice) {
    // Nothing was added, so there is no peak to scale up to 0.8, and the 441 samples must stay
    // zero.
    EXPECT_EQ(SynthBuffer(0.01).Pcm16(0.8), std::vector<std::int16_t>(441, 0));
    const auto render = [] {
        SynthBuffer buffer(0.1);
        // The seed is fixed, so both renders draw the same noise.
        buffer.Add(Noise{.duration = 0.08, .amplitude = 0.5, .seed = 11});
        buffer.Add(Tone{.start = 0.01, .duration = 0.05, .frequency = 300, .endFrequency = 200});
        buffer.Echo(0.02, 0.3);
        return buffer.Wav(0.8);
    };
    EXPECT_EQ(render(), render());
}

TEST(SynthBufferTest, AGlideEndsAtItsTargetPitch) {
    // Count zero crossings in the last 10 ms of a 1000 -> 500 Hz glide: about 500 Hz.
    SynthBuffer buffer(1.0);
    buffer.Add(Tone{.duration = 1.0,
                    .frequency = 1000.0,
                    .endFrequency = 500.0,
                    .envelope = {.attack = 0.0, .decay = 0.0, .sustain = 1.0, .release = 0.0}});
    const auto& samples = buffer.Samples();
    int crossings = 0;
    // 4410 samples are 0.1 s. A wave crosses zero twice per cycle, so 100 crossings give 100 / 2 /
    // 0.1 = 500 Hz. The margin of 20 Hz is four crossings and allows for the pitch still falling
    // within this window.
    for (std::size_t i = samples.size() - 4410; i + 1 < samples.size(); ++i) {
        crossings += (samples[i] < 0) != (samples[i + 1] < 0) ? 1 : 0;
    }
    EXPECT_NEAR(crossings / 2.0 / 0.1, 500.0, 20.0);
}

TEST(SynthBufferTest, WavIsWhatTheEngineReads) {
    SynthBuffer buffer(0.25);
    buffer.Add(Tone{.duration = 0.2});
    const std::vector<std::uint8_t> wav = buffer.Wav(0.8);
    EXPECT_EQ(wav.size(), 44u + 2u * 11025u);
    // The engine's own reader must get the length back from the bytes: 11025 samples at 44100 Hz
    // are 0.25 s.
    EXPECT_DOUBLE_EQ(engine::WavClip::LengthSeconds(wav), 0.25);
}

}  // namespace
}  // namespace deepvein
