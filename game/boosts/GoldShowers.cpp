/*
 * Turns taps and elapsed seconds into showers of bonuses. CountTap and Step decide when a shower
 * starts, and Spawn adds its bonuses to _leftSpawnCount, which FixedStep works off at random gaps.
 * Both kinds of shower share that count and _tapReward, so overlapping showers merge into one
 * queue.
 */
#include "game/boosts/GoldShowers.h"

#include "engine/app/Engine.h"
#include "engine/scene/Component.h"
#include "framework/random/Randomize.h"
#include "framework/sound/Sound.h"
#include "game/boosts/BoostScreen.h"
#include "game/boosts/tapbonus/TapBonus.h"

namespace deepvein {
namespace {

constexpr std::int32_t kTapShowerSounds = 3;
constexpr std::int32_t kTimedShowerSounds = 2;

}  // namespace

void GoldShowers::Start(std::int32_t savedTapCounter) {
    _timeBonus = DrawTimeBonus();
    _tapCounter = savedTapCounter;
}

std::int32_t GoldShowers::DrawTimeBonus() const {
    return Randomize::GetRandomRange(_catalogue.SpawnTimeInterval[0],
                                     _catalogue.SpawnTimeInterval[1], false);
}

// The casts avoid integer division: 25 taps of a TapMax of 100 give 0.25, not 0. TapMax must not
// be 0.
float GoldShowers::TapShare() const {
    return static_cast<float>(_tapCounter) / static_cast<float>(_catalogue.TapMax);
}

// The tap that finds the counter full starts the shower and resets it to 0. With a TapMax of 100,
// a hundred taps fill it and the next one starts the shower, which is why LeftTaps adds 1.
void GoldShowers::CountTap(BoostScreen& screen) {
    if (_tapCounter < _catalogue.TapMax) {
        _tapCounter = _tapCounter + 1;
    } else {
        _tapCounter = 0;
        Spawn(_catalogue.TapCount, _catalogue.TapRewardDefault, kTapShowerSounds, screen);
    }
    screen.SetTapCounter(TapShare());
}

void GoldShowers::Step(BoostScreen& screen) {
    // A drawn wait of 3 is counted down by three steps, and the fourth starts the shower.
    if (_timeBonus > 0) {
        --_timeBonus;
        return;
    }
    _timeBonus = DrawTimeBonus();
    Spawn(_catalogue.TimeCount, _catalogue.TimeReward, kTimedShowerSounds, screen);
}

void GoldShowers::Spawn(std::int32_t count, std::int32_t reward, std::int32_t soundCount,
                        BoostScreen& screen) {
    PlaySound();
    // The first sound has already played, so a soundCount of 3 adds two more, after one and two
    // times SoundDelay.
    for (std::int32_t i = 1; i < soundCount; ++i) {
        _host.Invoke("TapBonusSound", static_cast<double>(_catalogue.SoundDelay) * i,
                     [this] { PlaySound(); });
    }
    // The new reward also applies to bonuses still waiting from an earlier shower, while the
    // counts add up.
    _tapReward = reward;
    _leftSpawnCount += static_cast<float>(count);
    screen.SwitchButtons(false);
}

void GoldShowers::PlaySound() {
    if (_sound != nullptr) {
        _sound->PlaySoundFx(_clip, false, EnumPitch::Pitch1);
    }
}

void GoldShowers::FixedStep(BoostScreen& screen) {
    engine::Node* area = screen.DropArea();
    // Without a drop area nothing is taken off the count, so the bonuses wait for the main screen.
    if (_leftSpawnCount < 1.0f || area == nullptr) {
        return;
    }
    const double now = _host.GetEngine().GetTime().FixedNow();
    if (now <= _nextSpawn) {
        return;
    }
    _leftSpawnCount -= 1.0f;
    _nextSpawn = now + Randomize::GetRandomRange(_catalogue.SpawnRateInterval[0],
                                                 _catalogue.SpawnRateInterval[1], false);
    const auto posX = static_cast<float>(Randomize::GetRandomRange(
        _catalogue.SpawnPosInterval[0], _catalogue.SpawnPosInterval[1], false));
    TapBonus& bonus = TapBonus::Template(*area);
    bonus.Initialize(_tapReward, posX);
    // That was the last bonus, so the buttons return once its lifetime has passed.
    if (_leftSpawnCount < 1.0f) {
        // A shower started meanwhile does not move this: the interface shows at its time.
        _host.Invoke("SwitchCanvasBtns", bonus.Lifetime(),
                     [&screen] { screen.SwitchButtons(true); });
    }
}

}  // namespace deepvein
