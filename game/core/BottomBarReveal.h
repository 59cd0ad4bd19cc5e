#pragma once

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// The items of the main screen a new player sees appear one by one: the bottom bar, its panel
// buttons, the gem bar and the side buttons.
class IBottomBarReveal {
public:
    virtual ~IBottomBarReveal() = default;
    // Whether the bottom bar has been shown yet; it stays hidden while the interface is hidden.
    virtual void RevealBottomBar(bool isRevealed) = 0;
    virtual engine::Node& MinersBtn() const = 0;
    virtual engine::Node& ToolsBtn() const = 0;
    virtual engine::Node& QuestBtn() const = 0;
    virtual engine::Node& ShopBtn() const = 0;
    virtual engine::Node& GemBar() const = 0;
    virtual engine::Node& BonusesBtn() const = 0;
    virtual engine::Node& StatisticBtn() const = 0;
};

}  // namespace deepvein
