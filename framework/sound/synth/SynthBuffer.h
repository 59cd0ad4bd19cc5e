#pragma once

#include <cstdint>
#include <vector>

#include "framework/sound/synth/Tone.h"

namespace deepvein {

// A mono clip being synthesized: notes and noise are mixed in as floating-point samples, then
// scaled once to 16-bit WAV data. Rendering is deterministic: the same notes give the same bytes.
class SynthBuffer {
public:
    static constexpr int kSampleRate = 44100;

    // `seconds` of silence; whatever is added past the end is cut off.
    explicit SynthBuffer(double seconds);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // Repeats of the whole mix `delay` seconds later, each `feedback` times as loud: a small
    // room around a chime. Tails past the end are cut off (Pcm16 fades the last milliseconds).
    void Echo(double delay, double feedback);

    // Scaled so the loudest sample reaches `peak` (a fraction of full scale, below 1), with the
    // first and last milliseconds faded so the clip cannot click where it starts or stops.
    std::vector<std::int16_t> Pcm16(double peak) const;
    // The same as a WAV file (44.1 kHz, mono, 16-bit PCM).
    std::vector<std::uint8_t> Wav(double peak) const;

    const std::vector<float>& Samples() const { return _samples; }
    double Seconds() const { return static_cast<double>(_samples.size()) / kSampleRate; }

private:
    std::vector<float> _samples;
};

}  // namespace deepvein
