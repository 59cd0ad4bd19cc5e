#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "game/boosts/Boost.h"
#include "game/boosts/BoostCatalogue.h"
#include "game/boosts/BoostOffers.h"
#include "game/boosts/BoostScreen.h"
#include "game/boosts/GoldShowers.h"
#include "game/boosts/OfflinePopupOnResume.h"
#include "game/boosts/TapSpeedTier.h"
#include "game/boosts/TimerBonusCycle.h"
#include "game/core/TapMultipliers.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class IBoostBars;
class IMultiplierSource;
class IServer;
class PopupFactory;
class RewardedBoostBtn;
class Sound;

// Owns every temporary multiplier: the six timed boosts and their offer, the timer bonus, the
// tap-speed tiers, and the two showers of falling gold (after every TapMax taps, and at random
// intervals). Works on the clock's heartbeat, the fixed tick and the ore's taps, and hands each
// concern to a part of its own: BoostOffers, GoldShowers, TimerBonusCycle, TapSpeedTier,
// OfflinePopupOnResume and BoostScreen.
class BoostFactory : public engine::Component, public ITapMultipliers {
public:
    struct Clips {
        std::shared_ptr<const engine::AudioClip> tapBonus;  // a shower starts
        std::shared_ptr<const engine::AudioClip> click;     // the offer button
    };

    BoostFactory(BoostCatalogue catalogue, Clips clips)
        : _catalogue(std::move(catalogue)),
          _offers(_catalogue.CooldownDefault, std::move(clips.click)),
          _showers(_catalogue, std::move(clips.tapBonus), *this) {}

    // Creates the six boosts and takes the saved counters; the first offer comes a full pause
    // after the start.
    void Initialize(const protocol::BoostSync& saved, IServer& server);
    // Subscribes the per-second step and the resume to the clock, and follows the seismograph
    // (null in tests without production: the timer bonus then charges at its catalogue pace).
    void PostInitialize(IServer& server, deepvein::Sound& sound, PopupFactory* popup,
                        IMultiplierSource* seismograph);
    // Once the main screen is built: the bars, the seismograph picture, where drops and offers go.
    void InitializeCanvas(IBoostBars& canvas);

    // The saved form: the tap counter and the timer-bonus seconds.
    protocol::BoostSync Sync() const;

    // Called by the ore for every tap, manual, automatic or extra.
    void AddTap();
    // Counts every tap of the ore that raises `taps` (replacing the ore followed before).
    void FollowTaps(engine::EventView<> taps);
    // The next offer comes `boostTime` + the catalogue's pause from now.
    void SetCooldown(std::int32_t boostTime);
    // The running-boost indicator of `boost`, under the main screen's active-boost bar.
    void SpawnActiveBoost(Boost& boost);
    // Taps still needed for the next tap-counter shower.
    std::int32_t GetLeftTapBonus() const override;

    Boost& TapForce() const { return *_boosts[kTapForce]; }
    Boost& MinersForce() const { return *_boosts[kMinersForce]; }
    Boost& MinersSpeed() const { return *_boosts[kMinersSpeed]; }
    Boost& AutoTaps() const { return *_boosts[kAutoTaps]; }
    Boost& TapForceLegendary() const { return *_boosts[kTapForceLegendary]; }
    Boost& MinersForceLegendary() const { return *_boosts[kMinersForceLegendary]; }
    // All six, common ones first, in the catalogue's order.
    std::vector<Boost*> Boosts() const;

    std::int32_t TapCounter() const { return _showers.TapCounter(); }
    std::int32_t TimerBonus() const { return _timerBonus.Seconds(); }
    std::int32_t TimerBonusMultiplier() const { return _catalogue.TimerBonusMultiplier; }
    bool IsMultiplierActive() const { return _timerBonus.IsActive(); }
    const TapForTimeData& TapForTimeCurrent() const { return _tapSpeed.Current(); }
    // The charge time of the timer bonus, after the seismograph's division.
    std::int32_t TimerDefault() const { return _timerBonus.ChargeTime(); }
    // Seconds until the next offer (0 while one is shown or none counts down).
    std::int32_t Cooldown() const { return _offers.Cooldown(); }
    // Seconds until the next timed shower.
    std::int32_t TimeBonus() const { return _showers.TimeBonus(); }
    // Bonuses of the current shower still to drop.
    float LeftSpawnCount() const { return _showers.LeftSpawnCount(); }
    std::int32_t TapForTimeCount() const { return _tapSpeed.Charge(); }
    // The offer button on the main screen, or null while none is shown.
    RewardedBoostBtn* Offer() const;
    const BoostCatalogue& Catalogue() const { return _catalogue; }

    // ITapMultipliers, as the pickaxe reads them.
    BigValue TimerBonusFactor() const override;
    BigValue TapForTimeFactor() const override;
    // The timer bonus switched on or off.
    engine::EventView<> TimerBonusEvent() override { return _timerBonus.SwitchEvent(); }
    // The tap-speed tier changed to one of another multiplier.
    engine::EventView<> TapForTimeEvent() override { return _tapSpeed.ChangeEvent(); }
    // Once per activation of the timer bonus.
    engine::EventView<> StatisticTimerBonusEvent() override {
        return _timerBonus.ActivationEvent();
    }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    enum Index : std::size_t {
        kTapForce,
        kMinersForce,
        kMinersSpeed,
        kAutoTaps,
        kTapForceLegendary,
        kMinersForceLegendary,
        kCount
    };

    void OnUpdateTime();
    void OnSeismographUpdate();

    BoostCatalogue _catalogue;
    std::array<std::unique_ptr<Boost>, kCount> _boosts;
    BoostScreen _screen;
    BoostOffers _offers;
    GoldShowers _showers;
    TimerBonusCycle _timerBonus{_catalogue};
    TapSpeedTier _tapSpeed{_catalogue};
    OfflinePopupOnResume _offlinePopup{_catalogue.OfflineBonusTime};
    IMultiplierSource* _seismograph = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _taps;
};

}  // namespace deepvein
