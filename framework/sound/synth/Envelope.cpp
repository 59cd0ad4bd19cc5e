/*
 * A note's level is its attack rise or its decay towards sustain, multiplied by the release fade
 * near the end. At computes this for any time on its own, while Walker steps through successive
 * samples and carries the decay as a running product. Both must keep the same formula, or rendered
 * notes would differ from At.
 */
#include "framework/sound/synth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace deepvein {
namespace {

// 0 to 1 along a half cosine: no corner where it starts or ends.
double SmoothStep(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

}  // namespace

double Envelope::At(double t, double duration) const {
    if (t < 0.0 || t >= duration) {
        return 0.0;
    }
    double level = 1.0;
    if (t < attack) {
        level = SmoothStep(t / attack);
    } else if (decay > 0.0) {
        // With attack 0.004, decay 0.25 and sustain 0, the level at 0.254 s is exp(-1), about
        // 0.37.
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    const double untilEnd = duration - t;
    if (release > 0.0 && untilEnd < release) {
        level *= SmoothStep(untilEnd / release);
    }
    return level;
}

Envelope::Walker::Walker(const Envelope& envelope, double duration, double sampleRate, double t0)
    : _envelope(envelope),
      _duration(duration),
      _sampleRate(sampleRate),
      _t0(t0),
      _fallStep(envelope.decay > 0.0 ? std::exp(-1.0 / (envelope.decay * sampleRate)) : 1.0) {}

double Envelope::Walker::Next() {
    const double t = _t0 + static_cast<double>(_index++) / _sampleRate;
    if (t < 0.0 || t >= _duration) {
        return 0.0;
    }
    double level = 1.0;
    if (t < _envelope.attack) {
        level = SmoothStep(t / _envelope.attack);
    } else if (_envelope.decay > 0.0) {
        // The first sample past the attack rarely falls exactly on its end, and t0 may lie well
        // beyond it, so the product starts from a real exponential.
        if (!_falling) {
            _fall = std::exp(-(t - _envelope.attack) / _envelope.decay);
            _falling = true;
        } else {
            _fall *= _fallStep;
        }
        level = _envelope.sustain + (1.0 - _envelope.sustain) * _fall;
    }
    const double untilEnd = _duration - t;
    if (_envelope.release > 0.0 && untilEnd < _envelope.release) {
        level *= SmoothStep(untilEnd / _envelope.release);
    }
    return level;
}

}  // namespace deepvein
