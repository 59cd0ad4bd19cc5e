#pragma once

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class IBoostBars;
class IBottomBarReveal;
class IPanelSwitch;

// The places of the main screen a feature may use, as the screen hands them out: features build
// on these and never reach the screen's own class.
class IScreenPlaces {
public:
    virtual ~IScreenPlaces() = default;
    // The screen's node ("GameCanvas"), for the places its template names by path ("Ore", "Ui").
    virtual engine::Node& ScreenNode() const = 0;
    virtual engine::Node& TapCounterSpawn() const = 0;
    virtual engine::Node& BonusesNotification() const = 0;
    virtual engine::Node& WalkieTalkieImg() const = 0;
    virtual engine::Node& QuestBtn() const = 0;
    virtual IPanelSwitch& Panels() const = 0;
    virtual IBoostBars& BoostBars() = 0;
    virtual IBottomBarReveal& BottomBarReveal() = 0;
};

}  // namespace deepvein
