#pragma once

namespace deepvein::engine {
class Node;
class Slider;
}  // namespace deepvein::engine

namespace deepvein {

// What the boosts show on the main screen: their two charge bars, the offer and running-boost
// bars, the seismograph's icon and the interface switch while tap bonuses fall.
class IBoostBars {
public:
    virtual ~IBoostBars() = default;
    virtual engine::Slider& TapCounterBar() const = 0;
    virtual engine::Slider& TimeBonusBar() const = 0;
    virtual engine::Node& BoostBar() const = 0;
    virtual engine::Node& BoostActiveBar() const = 0;
    // Where falling tap bonuses are spawned.
    virtual engine::Node& TapCounterSpawn() const = 0;
    virtual void SismographEnable() = 0;
    // Shows or hides the interface and the popup layer together.
    virtual void SwitchBtns(bool isActive) = 0;
};

}  // namespace deepvein
