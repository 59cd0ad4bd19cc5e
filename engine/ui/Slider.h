#pragma once

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace deepvein::engine {

// A value between a minimum and a maximum, shown by a fill image when one is given.
class Slider : public Component, public Drawable {
public:
    // A plain bar when it has no fill image (which shows the value then).
    void Draw(DrawContext& context) override;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    float Value() const { return _value; }
    // Clamped to the range (and rounded when whole numbers are asked); raises ValueChangedEvent
    // when the value changes.
    void SetValue(float value);
    EventView<float> ValueChangedEvent() { return EventView(_valueChangedEvent); }
    // Same without raising the event (setting up a view).
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1.
    float Normalized() const;

    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole) { _wholeNumbers = whole; }
    void SetFill(Image& fill);
    // The fill image, or null when the slider has none (a renderer then draws a plain bar).
    Image* Fill() const { return _fill.Get(); }

private:
    float Clean(float value) const;
    void ShowFill();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Ref<Image> _fill;
    Event<float> _valueChangedEvent;
};

}  // namespace deepvein::engine
