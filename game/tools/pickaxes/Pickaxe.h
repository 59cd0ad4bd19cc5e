#pragma once

#include <cstdint>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "framework/values/BigValue.h"
#include "framework/values/SafeValue.h"
#include "game/core/PickaxeOffer.h"
#include "game/tools/pickaxes/PickaxeData.h"
#include "game/tools/pickaxes/PickaxeSources.h"

namespace deepvein {

// The pickaxe: its level sets the gold of every tap, and the next level's price. Both are
// recomputed whenever a tap multiplier starts or stops, never per tap.
class Pickaxe : public IPickaxeProgress {
public:
    Pickaxe(const PickaxeData& data, std::int32_t level, PickaxeSources sources);
    Pickaxe(const Pickaxe&) = delete;
    Pickaxe& operator=(const Pickaxe&) = delete;

    // One more level, then QuestEvent.
    void Add();
    // The gold of one tap; with the helmet running, one tap in two is multiplied by its bonus
    // and marked `doubled`.
    BigValue GetMined(bool& doubled) const;

    const PickaxeData& Data() const { return _data; }
    std::int32_t Level() const { return _level; }
    // Gold per tap with every running multiplier but the helmet.
    const BigValue& Profit() const override { return _profit; }
    // Price of the next level.
    const BigValue& Cost() const { return _cost; }
    const PickaxeSources& Sources() const { return _sources; }

    // After Profit and Cost were recomputed.
    engine::EventView<> ProfitChangeEvent() { return engine::EventView<>(_profitChangeEvent); }
    // After each level bought.
    engine::EventView<> QuestEvent() override { return engine::EventView<>(_questEvent); }

    // Profit and Cost of `level` with the given multipliers, for the model and the balance.
    static BigValue ProfitAt(const PickaxeData& data, std::int32_t level,
                             const PickaxeSources& sources);
    static BigValue CostAt(const PickaxeData& data, std::int32_t level);

private:
    void OnPickaxeUpdate();

    engine::Event<> _profitChangeEvent;
    engine::Event<> _questEvent;
    PickaxeData _data;
    SafeInt _level;
    BigValue _profit;
    BigValue _cost;
    PickaxeSources _sources;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
