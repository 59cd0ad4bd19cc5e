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
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    const double untilEnd = duration - t;
    if (release > 0.0 && untilEnd < release) {
        level *= SmoothStep(untilEnd / release);
    }
    return level;
}

Envelope::Walker::Walker(const Envelope& envelope, double duration, double sampleRate, double t0)
    : envelope_(envelope),
      duration_(duration),
      sampleRate_(sampleRate),
      t0_(t0),
      fallStep_(envelope.decay > 0.0 ? std::exp(-1.0 / (envelope.decay * sampleRate)) : 1.0) {}

double Envelope::Walker::Next() {
    const double t = t0_ + static_cast<double>(index_++) / sampleRate_;
    if (t < 0.0 || t >= duration_) {
        return 0.0;
    }
    double level = 1.0;
    if (t < envelope_.attack) {
        level = SmoothStep(t / envelope_.attack);
    } else if (envelope_.decay > 0.0) {
        if (!falling_) {
            fall_ = std::exp(-(t - envelope_.attack) / envelope_.decay);
            falling_ = true;
        } else {
            fall_ *= fallStep_;
        }
        level = envelope_.sustain + (1.0 - envelope_.sustain) * fall_;
    }
    const double untilEnd = duration_ - t;
    if (envelope_.release > 0.0 && untilEnd < envelope_.release) {
        level *= SmoothStep(untilEnd / envelope_.release);
    }
    return level;
}

}  // namespace deepvein
