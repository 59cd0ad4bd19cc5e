/*
 * Keeps one miner's level and works out its income and prices from the catalogue entry, the growth
 * factors and the multiplier sources. The stored profit changes only in MinerUpdate; Add raises
 * LevelUpEvent, and MinersFactory answers it by calling MinerUpdate.
 */
#include "game/miners/Miner.h"

#include <cstdint>
#include <string>

#include "game/core/Game.h"
#include "game/miners/MinersFactory.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void Miner::Add(std::int32_t level) {
    // The level changes before either event, so listeners already read the new one.
    _level = _level + level;
    _levelUpEvent.Raise();
    _questEvent.Raise(*this, level);
}

void Miner::AddWrapper(std::int32_t level, bool isSound) {
    Add(level);
    if (PopupFactory* popup = PopupFactory::Instance()) {
        popup->Reward(_data->Icon, std::to_string(level), isSound,
                      Game::Instance()->Get<MinersFactory>().RewardClip());
    }
}

BigValue Miner::GetProfit(std::int32_t amount) const {
    // Whole, in 64 bits: a few large bonuses together would wrap a 32-bit product.
    const std::int64_t multiplier =
        std::int64_t{Factor(_sources.respirator)} * Factor(_sources.minersForce) *
        Factor(_sources.minersForceLegendary) * Factor(_sources.additionalMine);
    // The exponent is one less than the level, so level 1 earns the plain Profit. With Profit 10,
    // growth 2 and level 3, amount 0 gives 10 * 4 = 40 before bonuses.
    return BigValue(_data->Profit) * BigValue(_profitMultiplier).Pow(_level + amount - 1) *
           BigValue(multiplier);
}

BigValue Miner::GetCost(std::int32_t amount) const {
    BigValue cost;
    if (amount <= 0) {
        return cost;
    }
    const BigValue base = BigValue(_data->Cost) / BigValue(Factor(_sources.rope));
    const BigValue growth(_costMultiplier);
    // Each further level costs M times the one before: one power, then a running product.
    BigValue step = base * growth.Pow(_level);
    // With Cost 100, a rope factor of 2, growth 2 and level 3, the steps are 400 and 800, so two
    // levels cost 1200.
    for (std::int32_t k = 0; k < amount; ++k) {
        cost += step;
        step *= growth;
    }
    return cost;
}

void Miner::MinerUpdate(const MinerSources& sources) {
    _sources = sources;
    _profit = GetProfit(0);
}

}  // namespace deepvein
