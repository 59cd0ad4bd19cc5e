#pragma once

#include <cstdint>

namespace deepvein::engine {

// The engine's one shared random generator. Everything random in the game draws
// from it, so seeding it makes a run repeatable (tests, the driver).
class Random {
public:
    static void Seed(std::uint64_t seed);

    // A whole number drawn uniformly from [min, max); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t max);

    // A float drawn uniformly from [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace deepvein::engine
