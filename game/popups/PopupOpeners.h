#pragma once

#include <cstdint>
#include <functional>

namespace deepvein::engine {
class Text;
}

namespace deepvein {

class Boost;
class Equipment;
class PopupFactory;
namespace protocol {
enum class LeaderboardStatistic : std::int32_t;
}
// The statistics' enumeration (game/statistics/EnumStatistics.h), declared ahead.
using EnumStatistics = protocol::LeaderboardStatistic;

// How the factory's named operations open the features' popups: a feature sets the operations of
// the popups it registers, so the factory names no feature's class. One left unset is a popup
// no feature of this game registered.
struct PopupOpeners {
    std::function<void(PopupFactory& factory)> goldShop;
    std::function<void(PopupFactory& factory, bool isSwitchBtn)> gemShop;
    std::function<void(PopupFactory& factory, Equipment& equipment)> equipmentUse;
    std::function<void(PopupFactory& factory)> offlineEarnings;
    std::function<void(PopupFactory& factory)> settings;
    std::function<void(PopupFactory& factory)> bonuses;
    std::function<void(PopupFactory& factory)> skipQuest;
    std::function<void(PopupFactory& factory)> statistics;
    std::function<void(PopupFactory& factory, EnumStatistics statistics)> leaders;
    std::function<void(PopupFactory& factory, engine::Text& playerName)> rename;
    std::function<void(PopupFactory& factory, Boost& boostCommon, Boost& boostLegendary)> boost;
};

}  // namespace deepvein
