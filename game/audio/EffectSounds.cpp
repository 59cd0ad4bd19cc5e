/*
 * Synthesises short sound effects in code and returns each as WAV bytes. Every function follows
 * the same path: size a SynthBuffer, add tones and noise at their start times, in two cases add an
 * echo, and export with a target peak. The amplitudes inside a sound set the balance between its
 * layers, while the peak given to Wav sets the level of the whole. Each buffer is longer than its
 * last layer's end, so moving or lengthening a note means checking the buffer length too.
 */
#include "game/audio/EffectSounds.h"

#include <initializer_list>

#include "framework/sound/synth/SynthBuffer.h"

namespace deepvein {
namespace {

// Timbres: which overtones a note has and how fast they die.
const std::vector<Partial> kBell = {{1.0, 1.0, 0.0}, {2.76, 0.25, 6.0}, {5.4, 0.08, 12.0}};
// Whole-number ratios give a more clearly pitched ring than kBell, whose 2.76 and 5.4 are
// inharmonic.
const std::vector<Partial> kCoinBell = {{1.0, 1.0, 0.0}, {2.0, 0.3, 4.0}, {3.0, 0.12, 8.0}};
const std::vector<Partial> kMarimba = {
    {1.0, 1.0, 0.0}, {2.0, 0.25, 6.0}, {3.0, 0.1, 10.0}, {4.0, 0.06, 25.0}};
// Only odd overtones, as in a square wave, but below its 1/3 and 1/5 strengths, which softens the
// edge.
const std::vector<Partial> kSoftSquare = {{1.0, 1.0, 0.0}, {3.0, 0.3, 4.0}, {5.0, 0.12, 8.0}};

// Loud enough to be heard over the music, with room for several at once.
constexpr double kEffectPeak = 0.8;
constexpr double kQuietPeak = 0.6;

// A sustain of 0 lets the note die away after its 2 ms attack, as a struck bar or bell does;
// callers vary only the two fall times.
Envelope Struck(double decay, double release) {
    return Envelope{.attack = 0.002, .decay = decay, .sustain = 0.0, .release = release};
}

}  // namespace

// Three layers start together and end in turn: the weight at 0.09 s, the grit at 0.12 s and the
// ring at 0.2 s of the 0.22 s buffer.
std::vector<std::uint8_t> EffectSounds::Tap() {
    SynthBuffer buffer(0.22);
    // The grit of the rock...
    buffer.Add(Noise{.start = 0.0,
                     .duration = 0.12,
                     .amplitude = 0.9,
                     .lowCut = 700.0,
                     .highCut = 5000.0,
                     .seed = 7,
                     .envelope = {.attack = 0.001, .decay = 0.025, .release = 0.02}});
    // ...the ring of the steel tip...
    buffer.Add(Tone{.duration = 0.2,
                    .frequency = 2350.0,
                    .amplitude = 0.3,
                    .envelope = {.attack = 0.001, .decay = 0.045, .release = 0.03},
                    .partials = {{1.0, 1.0, 0.0}, {1.47, 0.5, 10.0}, {2.61, 0.3, 20.0}}});
    // ...and the weight of the blow.
    buffer.Add(Tone{.duration = 0.09,
                    .frequency = 160.0,
                    .endFrequency = 70.0,
                    .amplitude = 0.7,
                    .envelope = {.attack = 0.002, .decay = 0.03, .release = 0.02}});
    return buffer.Wav(kEffectPeak);
}

std::vector<std::uint8_t> EffectSounds::Coin() {
    SynthBuffer buffer(0.46);
    buffer.Add(Tone{.duration = 0.09,
                    .frequency = NoteFrequency(14),  // B5
                    .amplitude = 0.5,
                    .envelope = Struck(0.12, 0.03),
                    .partials = kCoinBell});
    // Starts 15 ms before the first note ends at 0.09, so the two join without a gap, and ends at
    // 0.455, just inside the 0.46 buffer.
    buffer.Add(Tone{.start = 0.075,
                    .duration = 0.38,
                    .frequency = NoteFrequency(19),  // E6
                    .amplitude = 0.5,
                    .envelope = Struck(0.16, 0.08),
                    .partials = kCoinBell});
    return buffer.Wav(kEffectPeak);
}

std::vector<std::uint8_t> EffectSounds::Purchase() {
    SynthBuffer buffer(0.9);
    double start = 0.0;
    for (const int note : {3, 7, 10, 15}) {  // C5 E5 G5 C6, rising
        buffer.Add(Tone{.start = start,
                        .duration = 0.5,
                        .frequency = NoteFrequency(note),
                        .amplitude = 0.4,
                        .envelope = Struck(0.15, 0.12),
                        .partials = kMarimba});
        // Starts fall at 0, 0.07, 0.14 and 0.21, so the last note ends at 0.71 and leaves 0.19 s
        // for the echo.
        start += 0.07;
    }
    buffer.Echo(0.11, 0.25);
    return buffer.Wav(kEffectPeak);
}

std::vector<std::uint8_t> EffectSounds::PurchaseFail() {
    SynthBuffer buffer(0.46);
    // Unlike Struck, this holds half its level, so the notes drone instead of ringing.
    const Envelope dull{.attack = 0.006, .decay = 0.3, .sustain = 0.5, .release = 0.06};
    buffer.Add(Tone{.duration = 0.16,
                    .frequency = NoteFrequency(-17),  // E3
                    .amplitude = 0.5,
                    .envelope = dull,
                    .partials = kSoftSquare});
    // After a 10 ms gap the pitch drops four semitones, then slides 3 percent, about half a
    // semitone, lower still.
    buffer.Add(Tone{.start = 0.17,
                    .duration = 0.27,
                    .frequency = NoteFrequency(-21),  // C3, sagging a little
                    .endFrequency = NoteFrequency(-21) * 0.97,
                    .amplitude = 0.5,
                    .envelope = dull,
                    .partials = kSoftSquare});
    return buffer.Wav(0.7);
}

std::vector<std::uint8_t> EffectSounds::Reward() {
    constexpr double kLength = 1.5;
    SynthBuffer buffer(kLength);
    double start = 0.0;
    for (const int note : {10, 14, 17, 22}) {  // G5 B5 D6 G6
        buffer.Add(Tone{.start = start,
                        .duration = kLength - 0.2 - start,
                        .frequency = NoteFrequency(note),
                        .amplitude = 0.3,
                        .envelope = Struck(0.45, 0.25),
                        .partials = kBell});
        // Each later note is shortened by its delay, so all four end together at 1.3 s: the last
        // runs from 0.24 for 1.06 s.
        start += 0.08;
    }
    // A sparkle on top once the chord stands.
    for (const auto& [at, note] : {std::pair{0.32, 29}, std::pair{0.4, 34}}) {  // D7 G7
        buffer.Add(Tone{.start = at,
                        .duration = 0.3,
                        .frequency = NoteFrequency(note),
                        .amplitude = 0.08,
                        .envelope = Struck(0.08, 0.1)});
    }
    buffer.Echo(0.13, 0.3);
    return buffer.Wav(kEffectPeak);
}

std::vector<std::uint8_t> EffectSounds::Click() {
    SynthBuffer buffer(0.05);
    buffer.Add(Tone{.duration = 0.035,
                    .frequency = 1500.0,
                    .endFrequency = 1100.0,
                    .amplitude = 0.6,
                    .envelope = {.attack = 0.001, .decay = 0.008, .release = 0.01}});
    // The noise ends at 15 ms, so it sharpens only the start of the falling tone.
    buffer.Add(Noise{.duration = 0.015,
                     .amplitude = 0.2,
                     .lowCut = 2000.0,
                     .highCut = 8000.0,
                     .seed = 3,
                     .envelope = {.attack = 0.001, .decay = 0.004, .release = 0.005}});
    return buffer.Wav(kQuietPeak);
}

std::vector<std::uint8_t> EffectSounds::Close() {
    SynthBuffer buffer(0.16);
    // Glides down by about nine semitones, against about five in Click, and lasts four times as
    // long as that tone.
    buffer.Add(Tone{.duration = 0.14,
                    .frequency = 880.0,
                    .endFrequency = 520.0,
                    .amplitude = 0.6,
                    .envelope = {.attack = 0.003, .decay = 0.05, .release = 0.04},
                    .partials = {{1.0, 1.0, 0.0}, {2.0, 0.2, 10.0}}});
    return buffer.Wav(kQuietPeak);
}

}  // namespace deepvein
