#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace deepvein::engine {

void Slider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValueWithoutNotify(value_);
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) {
        ValueChangedEvent.Raise(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    ShowFill();
}

float Slider::Normalized() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetFill(Image& fill) {
    fill_ = fill;
    ShowFill();
}

float Slider::Clean(float value) const {
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::ShowFill() {
    if (Image* fill = fill_.Get()) {
        fill->SetFillAmount(Normalized());
    }
}

}  // namespace deepvein::engine
