/*
 * Keeps a value inside a range and mirrors it to a fill image. Range and value changes share
 * SetValueWithoutNotify; SetValue adds the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace deepvein::engine {

void Slider::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    SetValueWithoutNotify(_value);
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so 5 on a 0..1 slider already at 1 raises nothing.
    if (_value != before) {
        _valueChangedEvent.Raise(_value);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clean(value);
    ShowFill();
}

float Slider::Normalized() const {
    // An empty range gives 0 rather than a division by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetFill(Image& fill) {
    _fill = fill;
    ShowFill();
}

float Slider::Clean(float value) const {
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::ShowFill() {
    if (Image* fill = _fill.Get()) {
        fill->SetFillAmount(Normalized());
    }
}

}  // namespace deepvein::engine
