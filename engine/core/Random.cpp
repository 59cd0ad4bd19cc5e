/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, which starts from the
 * system's random device until Seed makes the sequence repeatable.
 */
#include "engine/core/Random.h"

#include <random>

namespace deepvein::engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> distribution(min, std::int64_t{max} - 1);
    return static_cast<std::int32_t>(distribution(Generator()));
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Draw in [0, 1] inclusive by scaling a 24-bit integer, so max itself can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> distribution(0, kSteps);
    // A float holds every integer up to 2^24 exactly, so drawing kSteps gives t = 1.
    const float t = static_cast<float>(distribution(Generator())) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace deepvein::engine
