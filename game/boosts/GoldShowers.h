#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "framework/values/SafeValue.h"
#include "game/boosts/BoostCatalogue.h"

namespace deepvein::engine {
class Component;
}

namespace deepvein {

class BoostScreen;
class Sound;

// The two showers of falling gold: one after every TapMax taps, and one at random intervals of
// whole seconds. A shower plays its sounds, hides the interface and drops its bonuses one by one
// on the fixed tick; the interface comes back once the last one is gone.
class GoldShowers {
public:
    // `host` runs the delayed sounds and the interface's return, and ends them with it.
    GoldShowers(const BoostCatalogue& catalogue, std::shared_ptr<const engine::AudioClip> clip,
                engine::Component& host)
        : _catalogue(catalogue), _clip(std::move(clip)), _host(host) {}

    // Takes the saved tap counter and draws the first timed shower's wait.
    void Start(std::int32_t savedTapCounter);
    void SetSound(Sound* sound) { _sound = sound; }

    // One tap of the ore: the counter fills, and a full one starts a shower.
    void CountTap(BoostScreen& screen);
    // One second of the timed shower's wait.
    void Step(BoostScreen& screen);
    // Drops the next bonus when its time has come.
    void FixedStep(BoostScreen& screen);

    // The tap counter as a share of full.
    float TapShare() const;
    std::int32_t TapCounter() const { return _tapCounter; }
    // Taps still needed for the next tap-counter shower.
    std::int32_t LeftTaps() const { return _catalogue.TapMax - _tapCounter + 1; }
    // Seconds until the next timed shower.
    std::int32_t TimeBonus() const { return _timeBonus; }
    // Bonuses of the current shower still to drop.
    float LeftSpawnCount() const { return _leftSpawnCount; }

private:
    void Spawn(std::int32_t count, std::int32_t reward, std::int32_t soundCount,
               BoostScreen& screen);
    void PlaySound();
    std::int32_t DrawTimeBonus() const;

    const BoostCatalogue& _catalogue;
    std::shared_ptr<const engine::AudioClip> _clip;
    engine::Component& _host;
    Sound* _sound = nullptr;
    SafeInt _tapCounter = 0;
    std::int32_t _timeBonus = 0;
    float _leftSpawnCount = 0.0f;
    double _nextSpawn = 0.0;
    std::int32_t _tapReward = 0;
};

}  // namespace deepvein
