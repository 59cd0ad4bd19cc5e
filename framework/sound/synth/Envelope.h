#pragma once

#include <cstddef>

namespace deepvein {

// The loudness of one note over its life: a smooth rise, an exponential fall towards a sustain
// level, and a smooth fade to exact silence at the note's end, so no note ever clicks.
struct Envelope {
    double attack = 0.004;  // seconds from silence to full level
    double decay = 0.25;    // time constant, in seconds, of the fall towards `sustain`
    double sustain = 0.0;   // level (0..1) the fall settles at
    double release = 0.03;  // seconds of the final fade, at the end of the note's duration

    // The level at `t` seconds into a note lasting `duration` seconds (its release included);
    // 0 outside the note.
    double At(double t, double duration) const;

    // The same levels sample by sample, the first at `t0` seconds into the note, with a
    // multiplication where At needs an exponential: what rendering uses.
    class Walker {
    public:
        Walker(const Envelope& envelope, double duration, double sampleRate, double t0);
        double Next();

    private:
        const Envelope& _envelope;
        double _duration;
        double _sampleRate;
        double _t0;
        std::size_t _index = 0;
        double _fall = 1.0;  // exp(-(t - attack) / decay), once past the attack
        double _fallStep;
        bool _falling = false;
    };
};

}  // namespace deepvein
