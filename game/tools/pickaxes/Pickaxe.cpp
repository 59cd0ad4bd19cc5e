/*
 * Keeps the tap profit and the next price as cached values derived from the level and the
 * multiplier sources. A bought level or an event from a subscribed source leads to
 * OnPickaxeUpdate, which recomputes both and then tells the listeners. The helmet stays outside
 * this cache and is looked at on each tap.
 */
#include "game/tools/pickaxes/Pickaxe.h"

#include "engine/core/Random.h"

namespace deepvein {

Pickaxe::Pickaxe(const PickaxeData& data, std::int32_t level, PickaxeSources sources)
    : _data(data), _level(level), _sources(sources) {
    OnPickaxeUpdate();
    auto recompute = [this] { OnPickaxeUpdate(); };
    if (_sources.boosts != nullptr) {
        _subscriptions.push_back(_sources.boosts->TimerBonusEvent().Subscribe(recompute));
        _subscriptions.push_back(_sources.boosts->TapForTimeEvent().Subscribe(recompute));
    }
    // The helmet is left out because GetMined asks it directly, so its switching changes no cached
    // value.
    for (IMultiplierSource* source : {_sources.gloves, _sources.oxygenCylinders, _sources.tapForce,
                                      _sources.tapForceLegendary}) {
        if (source != nullptr) {
            _subscriptions.push_back(source->SwitchEvent().Subscribe(recompute));
        }
    }
}

BigValue Pickaxe::ProfitAt(const PickaxeData& data, std::int32_t level,
                           const PickaxeSources& sources) {
    // Level 1 gives a power of 0, so a factor of 1; with Profit 1.5, level 3 gives 1.5 * 1.5 =
    // 2.25 before multipliers.
    BigValue profit = BigValue(data.Profit).Pow(level - 1);
    profit *= BigValue(Factor(sources.gloves));
    profit *= BigValue(Factor(sources.tapForce));
    profit *= BigValue(Factor(sources.tapForceLegendary));
    if (sources.boosts != nullptr) {
        profit *= sources.boosts->TimerBonusFactor();
        profit *= sources.boosts->TapForTimeFactor();
    }
    profit *= BigValue(Factor(sources.oxygenCylinders));
    return profit;
}

BigValue Pickaxe::CostAt(const PickaxeData& data, std::int32_t level) {
    // With Cost 10 and CostMultiplier 1.2, a pickaxe at level 1 asks 10 * 1.2 = 12 for level 2.
    return BigValue(data.Cost) * BigValue(data.CostMultiplier).Pow(level);
}

void Pickaxe::Add() {
    _level = _level + 1;
    OnPickaxeUpdate();
    _questEvent.Raise();
}

BigValue Pickaxe::GetMined(bool& doubled) const {
    doubled = false;
    if (_sources.helmet != nullptr && _sources.helmet->IsRunning() &&
        engine::Random::Range(0, 2) == 0) {
        doubled = true;
        return _profit * BigValue(_sources.helmet->Bonus());
    }
    return _profit;
}

void Pickaxe::OnPickaxeUpdate() {
    _profit = ProfitAt(_data, _level, _sources);
    _cost = CostAt(_data, _level);
    _profitChangeEvent.Raise();
}

}  // namespace deepvein
