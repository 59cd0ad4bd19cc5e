/*
 * Connects the clock, the ore's taps and the main screen to the parts that do the work, which
 * share one BoostScreen. Initialize has to come first because it creates the boosts;
 * PostInitialize then subscribes to the clock, and InitializeCanvas follows since it reads the
 * seismograph stored there. From then on OnUpdateTime, AddTap and FixedUpdate drive the parts.
 */
#include "game/boosts/BoostFactory.h"

#include "framework/server/IServer.h"
#include "game/core/MultiplierSource.h"

namespace deepvein {

void BoostFactory::Initialize(const protocol::BoostSync& saved, IServer& server) {
    // Must keep the order of Index, since position i fills _boosts[i]: a swapped pair would give
    // TapForce() another boost's data.
    const BoostData* data[kCount] = {
        &_catalogue.TapForce, &_catalogue.MinersForce,       &_catalogue.MinersSpeed,
        &_catalogue.AutoTaps, &_catalogue.TapForceLegendary, &_catalogue.MinersForceLegendary};
    // A second document on the same root keeps the boosts: the pickaxe, the miners and the ore
    // hold on to them.
    for (std::size_t i = 0; i < kCount; ++i) {
        if (_boosts[i] == nullptr) {
            _boosts[i] = std::make_unique<Boost>(*data[i], *this, server);
        }
    }
    // These run for a second document too, so the offer pause and the wait for the timed shower
    // begin anew.
    _timerBonus.Start(saved.TimerBonus);
    _offers.Start();
    _tapSpeed.Start();
    _showers.Start(saved.TapCounter);
}

void BoostFactory::PostInitialize(IServer& server, deepvein::Sound& sound, PopupFactory* popup,
                                  IMultiplierSource* seismograph) {
    _showers.SetSound(&sound);
    _seismograph = seismograph;
    // Dropping the old subscriptions first keeps a repeated call from stepping the countdowns
    // twice a second.
    _subscriptions.clear();
    if (_seismograph != nullptr) {
        _subscriptions.push_back(
            _seismograph->SwitchEvent().Subscribe([this] { OnSeismographUpdate(); }));
    }
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnUpdateTime(); }));
    _offlinePopup.Follow(server, popup);
}

void BoostFactory::InitializeCanvas(IBoostBars& canvas) {
    _screen.Attach(canvas);
    // ShowSeismograph does nothing before Attach, so a seismograph already running is shown here.
    // This precedes ShowBar, which takes the charge time after the division.
    if (_seismograph != nullptr && _seismograph->IsRunning()) {
        OnSeismographUpdate();
    }
    _screen.SetTapCounter(_showers.TapShare());
    _timerBonus.ShowBar(_screen, _timerBonus.ChargeTime());
}

void BoostFactory::OnDestroy() {
    _subscriptions.clear();
    _offlinePopup.Stop();
    _taps.Unsubscribe();
}

// The values are positional: tap counter first, then timer-bonus seconds. The offer countdown and
// the timed shower's wait are not kept.
protocol::BoostSync BoostFactory::Sync() const {
    return protocol::BoostSync{_showers.TapCounter(), _timerBonus.Seconds()};
}

std::vector<Boost*> BoostFactory::Boosts() const {
    std::vector<Boost*> boosts;
    for (const auto& boost : _boosts) {
        boosts.push_back(boost.get());
    }
    return boosts;
}

BigValue BoostFactory::TimerBonusFactor() const {
    return BigValue(_timerBonus.Factor());
}

BigValue BoostFactory::TapForTimeFactor() const {
    return BigValue(_tapSpeed.Current().Multiplier);
}

void BoostFactory::SetCooldown(std::int32_t boostTime) {
    _offers.SetCooldown(boostTime);
}

std::int32_t BoostFactory::GetLeftTapBonus() const {
    return _showers.LeftTaps();
}

void BoostFactory::SpawnActiveBoost(Boost& boost) {
    _screen.ShowRunning(boost);
}

RewardedBoostBtn* BoostFactory::Offer() const {
    return _offers.Shown(_screen);
}

void BoostFactory::OnUpdateTime() {
    _offers.Step(Boosts(), kTapForceLegendary, _screen);
    _showers.Step(_screen);
    _timerBonus.Step(_screen);
    _tapSpeed.Step();
}

void BoostFactory::AddTap() {
    _showers.CountTap(_screen);
    _tapSpeed.CountTap();
}

void BoostFactory::FollowTaps(engine::EventView<> taps) {
    _taps = taps.Subscribe([this] { AddTap(); });
}

void BoostFactory::FixedUpdate() {
    _showers.FixedStep(_screen);
}

void BoostFactory::OnSeismographUpdate() {
    _screen.ShowSeismograph();
    // _seismograph is set here: the subscription exists only with one, and InitializeCanvas checks
    // it before calling.
    _timerBonus.DivideChargeTime(_seismograph->Bonus());
}

}  // namespace deepvein
