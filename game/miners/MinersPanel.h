#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "game/core/RowHighlights.h"

namespace deepvein::engine {
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Miner;
class MinerItem;
class ScrollList;

// The miners panel: one row per miner kind, shown one ahead of the player's progress, and the
// batch size every row prices (x1, x10, x100...).
class MinersPanel : public engine::Component, public IRowHighlights {
public:
    static constexpr float kItemSize = 104.0f;
    static constexpr float kSpacing = 10.0f;
    static constexpr float kAmountBarHeight = 60.0f;

    // Fills the panel's empty content node: the batch-size button above the list.
    static void Template(engine::Node& content);

    MinersPanel(ScrollList& list, engine::Text& amountValue)
        : _list(&list), _amountValue(&amountValue) {}

    // Builds the rows; once, by the panel controller.
    MinersPanel& Initialize();

    // Bound to the batch-size button: the next size, back to the smallest past the threshold.
    void ChangeAmount();
    // Brings row i into view; 0 is the top.
    void SetPosYContent(std::int32_t i);
    void PlayLightingAnimation(std::int32_t i);
    // The miner of row `index`, as the quest points at it.
    void HighlightRow(std::int32_t index) override {
        SetPosYContent(index);
        PlayLightingAnimation(index);
    }

    // The batch size after `amount`: times the step while below the threshold, else the smallest.
    static std::int32_t NextAmount(std::int32_t amount, std::int32_t min, std::int32_t max,
                                   std::int32_t step) {
        return amount < max ? amount * step : min;
    }

    std::int32_t Amount() const { return _amount; }
    const std::vector<MinerItem*>& MinerItems() const { return _minerItems; }
    engine::EventView<std::int32_t> AmountChangedEvent() {
        return engine::EventView<std::int32_t>(_amountChangedEvent);
    }

private:
    void OnUpdateMiners();
    static std::string AmountText(std::int32_t amount);

    engine::Event<std::int32_t> _amountChangedEvent;
    ScrollList* _list;
    engine::Text* _amountValue;
    std::int32_t _amountMin = 1;
    std::int32_t _amountMax = 1;
    std::int32_t _amountStep = 1;
    std::int32_t _amount = 1;
    std::vector<MinerItem*> _minerItems;
    std::vector<Miner*> _miners;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace deepvein
