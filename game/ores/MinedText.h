#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace deepvein::engine {
class AnimationPlayer;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class BigValue;
class Gold;

// One pooled floating "+amount": it pays the tap's gold, drifts in a random direction and
// fades; when its clip ends it goes back to the pool (inactive).
class MinedText : public engine::Component {
public:
    struct Look {
        std::int32_t minRange = -60;  // drift speed per axis, [min, max)
        std::int32_t maxRange = 60;
        engine::Color defaultColor = engine::Color::White();
        engine::Color doubledColor = engine::Color::White();
        float size = 34.0f;
    };

    static std::unique_ptr<engine::Node> Template(const Look& look);

    MinedText(engine::Text& value, engine::AnimationPlayer& animation, Look look)
        : _value(&value), _animation(&animation), _look(look) {}

    // Takes the gold and puts the text away. Returns this.
    MinedText& Initialize(Gold& gold);
    // Shows `value` at the ore's centre, pays it as a tap, and starts the flight.
    void Spawn(const BigValue& value, bool doubled);

    engine::Vec2 RandomVector() const { return _randomVector; }

protected:
    void FixedUpdate() override;

private:
    engine::Text* _value;
    engine::AnimationPlayer* _animation;
    Look _look;
    engine::Vec2 _randomVector;
    Gold* _gold = nullptr;
};

}  // namespace deepvein
