/*
 * Gives boost tests a factory separate from the running game's, with short timings and a clock
 * they beat by hand. Make puts it on a new root node, loads the saved state and wires it to the
 * fixture's clock and seismograph. Tests that need bars or showers then call InitializeCanvas
 * themselves.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "game/boosts/BoostFactory.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/GameCanvas.h"
#include "tests/game/support/FakeSource.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/ManualClock.h"

namespace deepvein::testing {

inline BoostData Data(const char* name, std::int32_t bonus, std::int32_t time) {
    // The std::string is needed because two C strings cannot be added; "TapForce" gives
    // "BoostTapForce", the key its label is looked up by.
    return BoostData{name, "icons/boost.svg", bonus, time, "Boost" + std::string(name)};
}

// Small figures, so every cycle fits in a few beats.
inline BoostCatalogue SmallCatalogue() {
    BoostCatalogue c;
    c.CooldownDefault = 3;
    c.TapForce = Data("TapForce", 2, 4);
    c.MinersForce = Data("MinersForce", 2, 4);
    c.MinersSpeed = Data("MinersSpeed", 25, 4);
    c.AutoTaps = Data("AutoTaps", 10, 4);
    c.TapForceLegendary = Data("TapForceLegendary", 5, 2);
    c.MinersForceLegendary = Data("MinersForceLegendary", 5, 2);
    c.TapMax = 3;
    c.TapCount = 2;
    c.TapRewardDefault = 5;
    c.SpawnRateInterval = {0.1f, 0.1f};
    c.SpawnPosInterval = {100, 101};
    c.SoundDelay = 0.1f;
    c.TimeCount = 3;
    c.TimeReward = 7;
    c.SpawnTimeInterval = {1000, 1001};  // no timed shower unless a test asks for one
    c.TimerDefault = 3;
    c.TimerBonusMultiplier = 4;
    c.TimerDuration = 2;
    c.TapForTimes = {{0, 1, 1}, {5, 1, 2}, {10, 2, 3}, {15, 3, 3}, {20, 4, 3}};
    c.OfflineBonusTime = 60;
    return c;
}

// A boost factory of its own beside the running game, on a clock that beats when told.
class BoostFixture : public GameSceneFixture {
protected:
    BoostFactory& Make(BoostCatalogue catalogue = SmallCatalogue(),
                       protocol::BoostSync saved = {}) {
        // Each call adds another root whose factory runs on the same clock, so a test that calls
        // this in a loop destroys the earlier node before the next round.
        engine::Node& node = GetScene().CreateRoot("TestBoosts");
        auto& factory = node.AddComponent<BoostFactory>(std::move(catalogue),
                                                        BoostFactory::Clips{nullptr, nullptr});
        factory.Initialize(saved, _clock);
        // A seismograph already switched on changes nothing yet: TimerDefault stays 3 here and
        // becomes 3 / 2 = 1 in InitializeCanvas.
        factory.PostInitialize(_clock, GetGame().Sound(), PopupFactory::Instance(), &_seismograph);
        return factory;
    }
    GameCanvas& Canvas() { return *At("GameCanvas").GetComponent<GameCanvas>(); }
    int Drops() {
        int count = 0;
        for (const auto& child : Canvas().TapCounterSpawn().Children()) {
            // The bool adds 0 or 1; a drop already marked for destruction can still be listed as a
            // child, so it is left out.
            count += child->GetComponent<TapBonus>() != nullptr && !child->IsBeingDestroyed();
        }
        return count;
    }

    // Searches depth-first from the given node, itself included; the first match wins, and null
    // means none has the name.
    static engine::Node* FindNamed(engine::Node& node, std::string_view name) {
        if (node.Name() == name) {
            return &node;
        }
        for (const auto& child : node.Children()) {
            if (engine::Node* found = FindNamed(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    ManualClock _clock;
    FakeSource _seismograph{2};
};

}  // namespace deepvein::testing
