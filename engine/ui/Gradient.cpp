#include "engine/ui/Gradient.h"

#include <algorithm>

namespace deepvein::engine {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    for (auto& key : keys_) {
        key.time = std::clamp(key.time, 0.0f, 1.0f);
    }
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) {
        return Color::White();
    }
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) {
        return keys_.front().color;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& to = keys_[i];
        if (t <= to.time) {
            const Key& from = keys_[i - 1];
            const float span = to.time - from.time;
            return Color::Lerp(from.color, to.color, span > 0.0f ? (t - from.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace deepvein::engine
