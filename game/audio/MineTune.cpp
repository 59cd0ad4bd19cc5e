#include "game/audio/MineTune.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/sound/synth/SynthBuffer.h"

namespace deepvein {
namespace {

// A melody note: where it starts in its bar (beats), its pitch (semitones from A4), its length.
struct Note {
    double beat;
    int pitch;
    double beats;
};

struct Bar {
    int bass;                  // root, semitones from A4
    std::array<int, 3> chord;  // the pad's three notes
    std::vector<Note> melody;
};

// Am F C G Am F G E: the last bar's E major leans back into the first bar's A minor.
const std::vector<Bar> kTune = {
    {-24,
     {-12, -9, -5},
     {{0, 7, 1}, {1, 12, 0.5}, {1.5, 10, 0.5}, {2, 7, 1}, {3, 5, 0.5}, {3.5, 3, 0.5}}},
    {-28, {-16, -12, -9}, {{0, 3, 1.5}, {1.5, 5, 0.5}, {2, 0, 1}, {3, 3, 1}}},
    {-21,
     {-9, -5, -2},
     {{0, 7, 0.5}, {0.5, 10, 0.5}, {1, 15, 1}, {2, 10, 0.5}, {2.5, 7, 0.5}, {3, 10, 1}}},
    {-26, {-14, -10, -7}, {{0, 5, 1.5}, {1.5, 2, 0.5}, {2, 5, 1}, {3, -2, 1}}},
    {-24, {-12, -9, -5}, {{0, 12, 1}, {1, 10, 0.5}, {1.5, 7, 0.5}, {2, 12, 1}, {3, 15, 1}}},
    {-28, {-16, -12, -9}, {{0, 12, 0.5}, {0.5, 10, 0.5}, {1, 8, 1}, {2, 3, 1}, {3, 0, 1}}},
    {-26, {-14, -10, -7}, {{0, 2, 1}, {1, 5, 0.5}, {1.5, 10, 0.5}, {2, 5, 1}, {3, 2, 1}}},
    {-31, {-17, -13, -10}, {{0, -1, 1}, {1, 2, 1}, {2, 7, 1.5}}},
};

const std::vector<Partial> kMusicBox = {{1.0, 1.0, 0.0}, {2.0, 0.18, 3.0}, {3.0, 0.06, 6.0}};
const std::vector<Partial> kPluck = {{1.0, 1.0, 0.0}, {2.0, 0.4, 3.0}, {3.0, 0.15, 6.0}};
// A second voice a few cents sharp beats slowly against the first: a soft chorus.
const std::vector<Partial> kPad = {
    {1.0, 1.0, 0.0}, {1.004, 0.6, 0.0}, {2.0, 0.2, 0.0}, {3.0, 0.08, 0.0}};

// Background level: the music channel sits 10 dB under the effects already.
constexpr double kPeak = 0.7;

}  // namespace

std::vector<std::uint8_t> MineTune::Render() {
    const double beat = 60.0 / kBeatsPerMinute;
    const double bar = beat * kBeatsPerBar;
    const double total = Seconds();
    SynthBuffer buffer(total);
    // Notes ring past their written length but never past the loop's end.
    const auto add = [&](Tone tone) {
        tone.duration = std::min(tone.duration, total - tone.start);
        buffer.Add(tone);
    };
    for (std::size_t b = 0; b < kTune.size(); ++b) {
        const Bar& current = kTune[b];
        const double barStart = static_cast<double>(b) * bar;
        for (const int pitch : current.chord) {
            add(Tone{.start = barStart,
                     .duration = bar + 0.35,  // overlapping the next chord's rise
                     .frequency = NoteFrequency(pitch),
                     .amplitude = 0.07,
                     .envelope = {.attack = 0.35, .decay = 0.6, .sustain = 0.7, .release = 0.5},
                     .partials = kPad});
        }
        for (const double at : {0.0, 2.0}) {
            add(Tone{.start = barStart + at * beat,
                     .duration = 1.6 * beat,
                     .frequency = NoteFrequency(current.bass),
                     .amplitude = 0.3,
                     .envelope = {.attack = 0.005, .decay = 0.35, .sustain = 0.2, .release = 0.12},
                     .partials = kPluck});
        }
        for (const Note& note : current.melody) {
            add(Tone{.start = barStart + note.beat * beat,
                     .duration = note.beats * beat + 0.35,
                     .frequency = NoteFrequency(note.pitch),
                     .amplitude = 0.2,
                     .envelope = {.attack = 0.006, .decay = 0.5, .sustain = 0.0, .release = 0.15},
                     .partials = kMusicBox});
        }
        // A soft heartbeat on the bar's first beat keeps the time without drums.
        add(Tone{.start = barStart,
                 .duration = 0.16,
                 .frequency = 110.0,
                 .endFrequency = 55.0,
                 .amplitude = 0.25,
                 .envelope = {.attack = 0.004, .decay = 0.06, .release = 0.05}});
    }
    return buffer.Wav(kPeak);
}

}  // namespace deepvein
