/*
 * Sorts the colour keys by time once, so Evaluate can scan for the first key at or after t and
 * blend it with the one before.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace deepvein::engine {

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys)) {
    for (auto& key : _keys) {
        key.time = std::clamp(key.time, 0.0f, 1.0f);
    }
    // Stable, so keys sharing a time keep their given order and make a hard colour step.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (_keys.empty()) {
        return Color::White();
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= _keys.front().time) {
        return _keys.front().color;
    }
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& to = _keys[i];
        if (t <= to.time) {
            const Key& from = _keys[i - 1];
            const float span = to.time - from.time;
            // Keys at 0.2 and 0.6 with t = 0.3 give a weight of 0.1 / 0.4 = 0.25.
            return Color::Lerp(from.color, to.color, span > 0.0f ? (t - from.time) / span : 1.0f);
        }
    }
    return _keys.back().color;
}

}  // namespace deepvein::engine
