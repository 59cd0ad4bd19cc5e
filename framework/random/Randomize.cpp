/*
 * Adapts the engine's range draws to the game's isStrict flag.
 */
#include "framework/random/Randomize.h"

#include <limits>

#include "engine/core/Random.h"

namespace deepvein {

std::int32_t Randomize::GetRandomRange(std::int32_t min, std::int32_t max, bool isStrict) {
    // A strict 1 to 6 is drawn as 1 to 7; the largest int32 stays, since adding one would
    // overflow.
    if (isStrict && max < std::numeric_limits<std::int32_t>::max()) {
        ++max;
    }
    return engine::Random::Range(min, max);
}

float Randomize::GetRandomRange(float min, float max, bool isStrict) {
    return engine::Random::Range(min, isStrict ? max + 1.0f : max);
}

bool Randomize::GetRandomBool() {
    return engine::Random::Range(0, 2) == 0;
}

}  // namespace deepvein
