#pragma once

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "framework/values/BigValue.h"
#include "framework/values/SafeValue.h"
#include "game/miners/MinerData.h"
#include "game/miners/MinerSources.h"

namespace deepvein {

// One miner kind and its level: a hired miner (level above 0) mines Profit gold per second.
class Miner {
public:
    Miner(const MinerData& data, std::int32_t level, double costMultiplier, double profitMultiplier)
        : _data(&data),
          _level(level),
          _costMultiplier(costMultiplier),
          _profitMultiplier(profitMultiplier) {}
    Miner(const Miner&) = delete;
    Miner& operator=(const Miner&) = delete;

    // Adds `level` levels, then LevelUpEvent, then QuestEvent with them.
    void Add(std::int32_t level);
    // Add, then the reward popup with the miner's icon and the levels granted.
    void AddWrapper(std::int32_t level, bool isSound);

    // Gold per second after `amount` more levels (0: now), with the running multipliers.
    BigValue GetProfit(std::int32_t amount) const;
    // Price of the next `amount` levels; 0 for none.
    BigValue GetCost(std::int32_t amount) const;
    // Takes the multiplier sources and recomputes Profit.
    void MinerUpdate(const MinerSources& sources);

    const MinerData& Data() const { return *_data; }
    std::int32_t Level() const { return _level; }
    const BigValue& Profit() const { return _profit; }
    double CostMultiplier() const { return _costMultiplier; }
    double ProfitMultiplier() const { return _profitMultiplier; }
    const MinerSources& Sources() const { return _sources; }

    engine::EventView<> LevelUpEvent() { return engine::EventView<>(_levelUpEvent); }
    engine::EventView<Miner&, std::int32_t> QuestEvent() {
        return engine::EventView<Miner&, std::int32_t>(_questEvent);
    }

private:
    engine::Event<> _levelUpEvent;
    engine::Event<Miner&, std::int32_t> _questEvent;
    const MinerData* _data;
    SafeInt _level;
    BigValue _profit;
    double _costMultiplier;
    double _profitMultiplier;
    MinerSources _sources;
};

}  // namespace deepvein
