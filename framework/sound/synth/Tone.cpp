/*
 * Each semitone multiplies the frequency by 2^(1/12), so 12 gives 880 Hz.
 */
#include "framework/sound/synth/Tone.h"

#include <cmath>

namespace deepvein {

double NoteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace deepvein
