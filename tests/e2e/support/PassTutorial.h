#pragma once

#include <string>

#include "tests/e2e/support/DriverProcess.h"

namespace deepvein::e2e {

// A new player's main screen shows its buttons as the taps grow (assets/data/tutorial.json):
// the miners' on the 10th, the tools' on the 25th, the quests' on the 50th, the shop's on the
// 80th, the gem bar on the 120th, the statistics' on the 200th. Taps the ore as a player does,
// then lets the tap-speed bonus of the quick taps run out.
inline void PassTutorial(DriverProcess& game, int taps) {
    for (int i = 0; i < taps; ++i) {
        game.Send({{"cmd", "click"}, {"path", "GameCanvas/Ore"}});
    }
    game.Send({{"cmd", "advance"}, {"seconds", 30.0}});
}

inline constexpr int kTapsToTools = 25;
inline constexpr int kTapsToQuests = 50;
inline constexpr int kTapsToShop = 80;
inline constexpr int kTapsToGemBar = 120;  // past the first shower of falling gold, at 100
inline constexpr int kTapsToStatistics = 200;

}  // namespace deepvein::e2e
