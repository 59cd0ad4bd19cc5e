#pragma once

#include <cstdint>
#include <vector>

#include "framework/sound/synth/Envelope.h"

namespace deepvein {

// One sine component of a tone: its frequency as a multiple of the tone's, its share, and how
// much faster than the tone it dies away (bright overtones fade first, as on a struck bell).
struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
    double damping = 0.0;  // extra exponential fall, per second
};

// A pitched note: a sum of partials under an envelope, optionally gliding in pitch.
struct Tone {
    double start = 0.0;         // seconds into the clip
    double duration = 0.2;      // seconds, release included
    double frequency = 440.0;   // Hz at the start
    double endFrequency = 0.0;  // Hz reached at the end, gliding evenly in pitch (0: no glide)
    double amplitude = 0.5;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double vibratoRate = 5.0;   // Hz
    Envelope envelope{};
    std::vector<Partial> partials = {Partial{}};
};

// A burst of noise, band-limited between two corner frequencies: scrapes, hits and breaths.
struct Noise {
    double start = 0.0;
    double duration = 0.05;
    double amplitude = 0.3;
    double lowCut = 200.0;    // Hz, below which it is thinned out
    double highCut = 6000.0;  // Hz, above which it is thinned out
    std::uint32_t seed = 1;   // the same seed gives the same burst
    Envelope envelope{};
};

// The frequency of a note given as semitones from A4 (440 Hz): 3 is C5, -9 is C4.
double NoteFrequency(int semitonesFromA4);

}  // namespace deepvein
