#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace deepvein::engine {

// A value between a minimum and a maximum, shown by a fill image when one is given.
class Slider : public Component {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    float Value() const { return value_; }
    // Clamped to the range (and rounded when whole numbers are asked); raises ValueChangedEvent
    // when the value changes.
    void SetValue(float value);
    // Same without raising the event (setting up a view).
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1.
    float Normalized() const;

    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole) { wholeNumbers_ = whole; }
    void SetFill(Image& fill);
    // The fill image, or null when the slider has none (a renderer then draws a plain bar).
    Image* Fill() const { return fill_.Get(); }

    Event<float> ValueChangedEvent;

private:
    float Clean(float value) const;
    void ShowFill();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Ref<Image> fill_;
};

}  // namespace deepvein::engine
