#pragma once

#include <cstdint>

namespace deepvein {

// The game's random draws, all from the engine's one shared generator.
class Randomize {
public:
    // A whole number from min (included) to max (excluded); isStrict lets max itself come up.
    static std::int32_t GetRandomRange(std::int32_t min, std::int32_t max, bool isStrict);

    // A float from min to max, both included; isStrict moves the top to max + 1.
    static float GetRandomRange(float min, float max, bool isStrict);

    // One chance in two.
    static bool GetRandomBool();
};

}  // namespace deepvein
