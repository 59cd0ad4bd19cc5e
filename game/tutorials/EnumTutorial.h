#pragma once

namespace deepvein {

// The steps of the tutorial, in the order they are checked on a tap.
enum class EnumTutorial : int {
    MinersBtn = 0,
    ToolsBtn = 1,
    QuestBtn = 2,
    ShopBtn = 3,
    GemBar = 4,
    BonusesBtn = 5,
    StatisticBtn = 6,
};

inline constexpr int kTutorialSteps = 7;

}  // namespace deepvein
