#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace deepvein::engine {

// A colour ramp over 0..1, as editors define them: colour keys blended linearly in between.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    Gradient() = default;
    // Keys in any order; times outside 0..1 are clamped.
    explicit Gradient(std::vector<Key> keys);

    // The colour at t (clamped to 0..1); white for a gradient without keys.
    Color Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

}  // namespace deepvein::engine
