/*
 * Supplies one fixed, filled-in player document that the tests share as a starting point and
 * change to suit each case.
 */
#pragma once

#include "protocol/PlayerDocument.h"

namespace deepvein::protocol::testing {

// A document with every field set to a value distinct from its default.
inline PlayerDocument FullPlayerDocument() {
    // The braces below fill members by position, so a member added or moved in a struct shifts
    // which value goes where.
    PlayerDocument d;
    d.System = {"com.store.installer",
                "1.4.2",
                "com.deepvein.game",
                true,
                "miner@example.com",
                "uid-42",
                "Player-AB12CD34",
                Timestamp{1714566600, 250'000'000},
                1714566000};
    d.Game = {99, "1.5e+25", 7};
    d.Resources = {{3.25, 41}, 1200};
    d.Equipment = {{1}, {2}, {3}, {4}, {5}, {6}};
    d.Production = {{true}, {true}, {false}, {true}};
    d.Pickaxe = {17};
    d.Boost = {250, 3};
    // Three miners: tests rely on the count, for instance when an appended one must get index 3.
    d.Miners = {{1}, {25}, {300}};
    d.CurrentQuest = {{2.5, 3}, 4, {1.0, 4}, 2, 1, {5.0, 1}, 2};
    d.Bonuses = {{true}, {false}, {true}, {false}};
    d.Tutorial = {true, true, false, true, false, true, false};
    d.Statistic = {{9.75, 120}, 123456789012, {4.5, 60}, {1.25, 58}, 77, 31, 12, 9, 5, 86400};
    return d;
}

}  // namespace deepvein::protocol::testing
