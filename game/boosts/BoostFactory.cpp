#include "game/boosts/BoostFactory.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "framework/random/Randomize.h"
#include "framework/server/IServer.h"
#include "framework/sound/Sound.h"
#include "game/ads/CASAd.h"
#include "game/ads/CASInterstitialAd.h"
#include "game/boosts/ActiveBoost.h"
#include "game/boosts/RewardedBoostBtn.h"
#include "game/boosts/tapbonus/TapBonus.h"
#include "game/core/MultiplierSource.h"
#include "game/core/ProgrammerError.h"
#include "game/popups/PopupFactory.h"
#include "game/screen/GameCanvas.h"

namespace deepvein {
namespace {

constexpr std::int32_t kTapShowerSounds = 3;
constexpr std::int32_t kTimedShowerSounds = 2;

}  // namespace

void BoostFactory::Initialize(const protocol::BoostSync& saved, IServer& server) {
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
    _timerDefault = _catalogue.TimerDefault;
    _cooldown = _catalogue.CooldownDefault;
    _tapForTimeCurrent = _catalogue.TapForTimes.front();
    _timeBonus = DrawTimeBonus();
    _tapCounter = saved.TapCounter;
    _timerBonus = saved.TimerBonus;
}

void BoostFactory::PostInitialize(IServer& server, deepvein::Sound& sound, PopupFactory* popup,
                                  IMultiplierSource* seismograph) {
    _server = &server;
    _sound = &sound;
    _popup = popup;
    _seismograph = seismograph;
    _subscriptions.clear();
    if (_seismograph != nullptr) {
        _subscriptions.push_back(
            _seismograph->SwitchEvent().Subscribe([this] { OnSeismographUpdate(); }));
    }
    _subscriptions.push_back(server.UpdateTimeEvent().Subscribe([this] { OnUpdateTime(); }));
    _subscriptions.push_back(server.DeltaTimeEvent().Subscribe(
        [this](std::int64_t deltaTime) { OnOfflineBonusInPause(deltaTime); }));
}

void BoostFactory::InitializeCanvas(GameCanvas& canvas) {
    _canvas = &canvas;
    if (_seismograph != nullptr && _seismograph->IsRunning()) {
        OnSeismographUpdate();
    }
    SetTapCounterBar();
    SetTimeBonusBar(_timerDefault);
}

void BoostFactory::OnDestroy() {
    _subscriptions.clear();
    _taps.Unsubscribe();
}

protocol::BoostSync BoostFactory::Sync() const {
    return protocol::BoostSync{_tapCounter, _timerBonus};
}

std::vector<Boost*> BoostFactory::Boosts() const {
    std::vector<Boost*> boosts;
    for (const auto& boost : _boosts) {
        boosts.push_back(boost.get());
    }
    return boosts;
}

BigValue BoostFactory::TimerBonusFactor() const {
    return BigValue(_isMultiplierActive ? _catalogue.TimerBonusMultiplier : 1);
}

BigValue BoostFactory::TapForTimeFactor() const {
    return BigValue(_tapForTimeCurrent.Multiplier);
}

void BoostFactory::SetCooldown(std::int32_t boostTime) {
    _cooldown = boostTime + _catalogue.CooldownDefault;
}

std::int32_t BoostFactory::GetLeftTapBonus() const {
    return _catalogue.TapMax - _tapCounter + 1;
}

void BoostFactory::SpawnActiveBoost(Boost& boost) {
    if (_canvas == nullptr) {
        return;  // no main screen yet: nothing to show the boost on
    }
    ActiveBoost::Spawn(_canvas->BoostActiveBar()).Initialize(boost);
}

RewardedBoostBtn* BoostFactory::Offer() const {
    if (_canvas == nullptr) {
        return nullptr;
    }
    for (const auto& child : _canvas->BoostBar().Children()) {
        if (auto* offer = child->GetComponent<RewardedBoostBtn>();
            offer != nullptr && !child->IsBeingDestroyed()) {
            return offer;
        }
    }
    return nullptr;
}

std::int32_t BoostFactory::DrawTimeBonus() const {
    return Randomize::GetRandomRange(_catalogue.SpawnTimeInterval[0],
                                     _catalogue.SpawnTimeInterval[1], false);
}

// ---- The per-second step ----

void BoostFactory::OnUpdateTime() {
    OfferCountdown();
    TimeBonus();
    TimerMultiplierBonus();
    TapForTime();
}

void BoostFactory::OfferCountdown() {
    if (_cooldown <= 0) {
        return;
    }
    if (--_cooldown > 0) {
        return;
    }
    // An offer stays until the player answers it; its answer sets the countdown again.
    if (!OfferBoosts()) {
        _cooldown = _catalogue.CooldownDefault;
    }
}

bool BoostFactory::OfferBoosts() {
    CASAd* ads = CASAd::Instance();
    CASInterstitialAd* ad = ads != nullptr ? ads->InterstitialAd() : nullptr;
    if (ad == nullptr || ad->AdState() != EnumAdState::Loaded || _canvas == nullptr) {
        return false;
    }
    const auto common = static_cast<std::size_t>(
        Randomize::GetRandomRange(0, static_cast<std::int32_t>(kTapForceLegendary), false));
    const auto legendary = static_cast<std::size_t>(Randomize::GetRandomRange(
        static_cast<std::int32_t>(kTapForceLegendary), static_cast<std::int32_t>(kCount), false));
    RewardedBoostBtn::Spawn(_canvas->BoostBar(), _clips.click)
        .Initialize(*_boosts[common], *_boosts[legendary]);
    return true;
}

float BoostFactory::DropBonus(float posX) {
    deepvein::TapBonus& bonus = deepvein::TapBonus::Template(_canvas->TapCounterSpawn());
    bonus.Initialize(_tapReward, posX);
    return bonus.Lifetime();
}

void BoostFactory::TimeBonus() {
    if (_timeBonus > 0) {
        --_timeBonus;
        return;
    }
    _timeBonus = DrawTimeBonus();
    SpawnTapBonus(_catalogue.TimeCount, _catalogue.TimeReward, kTimedShowerSounds);
}

void BoostFactory::TimerMultiplierBonus() {
    if (!_isMultiplierActive) {
        if (_timerBonus < _timerDefault) {
            _timerBonus = _timerBonus + 1;
            SetTimeBonusBar(_timerDefault);
            return;
        }
        _isMultiplierActive = true;
        _timerBonus = _catalogue.TimerDuration;
        _timerBonusEvent.Raise();
        TimerMultiplierBonus();  // the first active second counts at once
        _statisticTimerBonusEvent.Raise();
        return;
    }
    if (_timerBonus > 0) {
        _timerBonus = _timerBonus - 1;
        SetTimeBonusBar(_catalogue.TimerDuration);
        return;
    }
    _isMultiplierActive = false;
    _timerBonusEvent.Raise();
    TimerMultiplierBonus();  // the charge restarts at 1 in the same second
}

void BoostFactory::TapForTime() {
    if (_tapForTimeCount <= 0) {
        return;
    }
    const auto& tiers = _catalogue.TapForTimes;
    _tapForTimeCount =
        std::clamp(_tapForTimeCount - _tapForTimeCurrent.Consumption, 0, tiers.back().Count);
    const TapForTimeData* candidate = &tiers.front();
    for (const TapForTimeData& tier : tiers) {
        if (tier.Count < _tapForTimeCount) {
            candidate = &tier;
        }
    }
    // Tiers of one multiplier are one tier to the tap gold: the current one stays.
    if (candidate->Multiplier == _tapForTimeCurrent.Multiplier) {
        return;
    }
    _tapForTimeCurrent = *candidate;
    _tapForTimeEvent.Raise();
}

// ---- Taps and showers ----

void BoostFactory::AddTap() {
    if (_tapCounter < _catalogue.TapMax) {
        _tapCounter = _tapCounter + 1;
    } else {
        _tapCounter = 0;
        SpawnTapBonus(_catalogue.TapCount, _catalogue.TapRewardDefault, kTapShowerSounds);
    }
    SetTapCounterBar();
    ++_tapForTimeCount;  // capped by the next per-second step
}

void BoostFactory::FollowTaps(engine::EventView<> taps) {
    _taps = taps.Subscribe([this] { AddTap(); });
}

void BoostFactory::SpawnTapBonus(std::int32_t count, std::int32_t reward, std::int32_t soundCount) {
    TapBonusSound();
    for (std::int32_t i = 1; i < soundCount; ++i) {
        Invoke("TapBonusSound", static_cast<double>(_catalogue.SoundDelay) * i,
               [this] { TapBonusSound(); });
    }
    _tapReward = reward;
    _leftSpawnCount += static_cast<float>(count);
    if (_canvas != nullptr) {
        _canvas->SwitchBtns(false);
    }
}

void BoostFactory::TapBonusSound() {
    if (_sound != nullptr) {
        _sound->PlaySoundFx(_clips.tapBonus, false, EnumPitch::Pitch1);
    }
}

void BoostFactory::FixedUpdate() {
    SpawnBonusUpdate();
}

void BoostFactory::SpawnBonusUpdate() {
    if (_leftSpawnCount < 1.0f || _canvas == nullptr) {
        return;
    }
    const double now = GetEngine().GetTime().FixedNow();
    if (now <= _nextSpawn) {
        return;
    }
    _leftSpawnCount -= 1.0f;
    _nextSpawn = now + Randomize::GetRandomRange(_catalogue.SpawnRateInterval[0],
                                                 _catalogue.SpawnRateInterval[1], false);
    const float lifetime = DropBonus(static_cast<float>(Randomize::GetRandomRange(
        _catalogue.SpawnPosInterval[0], _catalogue.SpawnPosInterval[1], false)));
    if (_leftSpawnCount < 1.0f) {
        // A shower started meanwhile does not move this: the interface shows at its time.
        Invoke("SwitchCanvasBtns", lifetime, [this] { SwitchCanvasBtns(); });
    }
}

void BoostFactory::SwitchCanvasBtns() {
    _canvas->SwitchBtns(true);
}

// ---- The seismograph and the resume ----

void BoostFactory::OnSeismographUpdate() {
    if (_canvas != nullptr) {
        _canvas->SismographEnable();
    }
    _timerDefault = _timerDefault / _seismograph->Bonus();
    if (_timerDefault <= 0) {
        ProgrammerError("the seismograph divides the timer bonus's charge time to 0");
    }
}

void BoostFactory::OnOfflineBonusInPause(std::int64_t deltaTime) {
    if (deltaTime >= _catalogue.OfflineBonusTime && _popup != nullptr) {
        _popup->OfflineEarnings();
    }
}

// ---- Bars ----

void BoostFactory::SetTapCounterBar() {
    if (_canvas != nullptr) {
        _canvas->TapCounterBar().SetValue(static_cast<float>(_tapCounter) /
                                          static_cast<float>(_catalogue.TapMax));
    }
}

void BoostFactory::SetTimeBonusBar(std::int32_t full) {
    if (_canvas != nullptr) {
        _canvas->TimeBonusBar().SetValue(static_cast<float>(_timerBonus) /
                                         static_cast<float>(full));
    }
}

}  // namespace deepvein
