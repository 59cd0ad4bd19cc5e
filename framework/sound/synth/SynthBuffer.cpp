#include "framework/sound/synth/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/WavClip.h"

namespace deepvein {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEdgeFadeSeconds = 0.002;

// The sample range [first, last) a sound starting at `start` for `duration` seconds covers.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
};

Span SpanOf(double start, double duration, std::size_t size) {
    const double rate = SynthBuffer::kSampleRate;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(start * rate)));
    const auto last = static_cast<std::size_t>(std::max(0.0, std::ceil((start + duration) * rate)));
    return {std::min(first, size), std::min(last, size)};
}

// A small fast generator of its own, so a sound never depends on the game's shared random draws.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

// A one-pole low-pass, the gentlest filter there is: enough to shape noise.
class OnePole {
public:
    explicit OnePole(double cutoff)
        : _gain(1.0 - std::exp(-kTwoPi * cutoff / SynthBuffer::kSampleRate)) {}
    double Next(double input) { return _state += _gain * (input - _state); }

private:
    double _gain;
    double _state = 0.0;
};

}  // namespace

SynthBuffer::SynthBuffer(double seconds)
    : _samples(static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate))), 0.0f) {}

void SynthBuffer::Add(const Tone& tone) {
    const Span span = SpanOf(tone.start, tone.duration, _samples.size());
    const double rate = kSampleRate;
    // An even glide in pitch: the frequency changes by the same factor every second.
    const double glide = tone.endFrequency > 0.0 && tone.duration > 0.0
                             ? std::log(tone.endFrequency / tone.frequency) / tone.duration
                             : 0.0;
    // A note that holds its pitch turns a phasor by a fixed step instead of calling sin per
    // sample: most of the music is such notes.
    const bool steady = glide == 0.0 && tone.vibratoDepth <= 0.0;
    struct Oscillator {
        double amplitude = 0.0;
        double fade = 1.0;  // the partial's extra fall, as a running product
        double fadeStep = 1.0;
        double phase = 0.0;  // moving pitch: the angle
        double sine = 0.0;   // steady pitch: the phasor and its step
        double cosine = 1.0;
        double stepSine = 0.0;
        double stepCosine = 1.0;
    };
    std::vector<Oscillator> oscillators(tone.partials.size());
    Envelope::Walker envelope(tone.envelope, tone.duration, rate,
                              static_cast<double>(span.first) / rate - tone.start);
    for (std::size_t p = 0; p < tone.partials.size(); ++p) {
        const Partial& partial = tone.partials[p];
        Oscillator& oscillator = oscillators[p];
        oscillator.amplitude = partial.amplitude;
        oscillator.fadeStep = std::exp(-partial.damping / rate);
        const double step = kTwoPi * tone.frequency * partial.ratio / rate;
        if (steady && tone.frequency * partial.ratio >= rate / 2) {
            oscillator.amplitude = 0.0;  // above what the sample rate carries: it would alias
        }
        oscillator.stepSine = std::sin(step);
        oscillator.stepCosine = std::cos(step);
    }
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double level = tone.amplitude * envelope.Next();
        double frequency = tone.frequency;
        if (!steady) {
            const double t = static_cast<double>(i) / rate - tone.start;
            frequency *= std::exp(glide * t);
            if (tone.vibratoDepth > 0.0) {
                frequency *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
            }
        }
        double sum = 0.0;
        for (std::size_t p = 0; p < oscillators.size(); ++p) {
            Oscillator& oscillator = oscillators[p];
            double value = 0.0;
            if (steady) {
                value = oscillator.sine;
                const double sine = oscillator.sine * oscillator.stepCosine +
                                    oscillator.cosine * oscillator.stepSine;
                oscillator.cosine = oscillator.cosine * oscillator.stepCosine -
                                    oscillator.sine * oscillator.stepSine;
                oscillator.sine = sine;
            } else {
                const double partialFrequency = frequency * tone.partials[p].ratio;
                if (partialFrequency < rate / 2) {
                    value = std::sin(oscillator.phase);
                }
                oscillator.phase =
                    std::fmod(oscillator.phase + kTwoPi * partialFrequency / rate, kTwoPi);
            }
            sum += oscillator.amplitude * oscillator.fade * value;
            oscillator.fade *= oscillator.fadeStep;
        }
        _samples[i] += static_cast<float>(level * sum);
    }
}

void SynthBuffer::Add(const Noise& noise) {
    const Span span = SpanOf(noise.start, noise.duration, _samples.size());
    NoiseSource source(noise.seed);
    OnePole high(noise.highCut);
    OnePole low(noise.lowCut);
    Envelope::Walker envelope(noise.envelope, noise.duration, kSampleRate,
                              static_cast<double>(span.first) / kSampleRate - noise.start);
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double below = high.Next(source.Next());  // keeps what is under highCut
        const double band = below - low.Next(below);    // then drops what is under lowCut
        _samples[i] += static_cast<float>(noise.amplitude * envelope.Next() * band);
    }
}

void SynthBuffer::Echo(double delay, double feedback) {
    const auto offset = static_cast<std::size_t>(std::round(delay * kSampleRate));
    if (offset == 0) {
        return;
    }
    // Walking forwards, each sample already holds its own echoes when it is fed on.
    for (std::size_t i = offset; i < _samples.size(); ++i) {
        _samples[i] += static_cast<float>(feedback * _samples[i - offset]);
    }
}

std::vector<std::int16_t> SynthBuffer::Pcm16(double peak) const {
    float loudest = 0.0f;
    for (const float sample : _samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    const double scale = loudest > 0.0f ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;
    const auto fade = static_cast<std::size_t>(kEdgeFadeSeconds * kSampleRate);
    std::vector<std::int16_t> out(_samples.size());
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        double value = _samples[i] * scale;
        const std::size_t edge = std::min(i, _samples.size() - 1 - i);
        if (edge < fade) {
            value *= static_cast<double>(edge) / static_cast<double>(fade);
        }
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
    }
    return out;
}

std::vector<std::uint8_t> SynthBuffer::Wav(double peak) const {
    return engine::WavClip::EncodeMono16(Pcm16(peak), kSampleRate);
}

}  // namespace deepvein
