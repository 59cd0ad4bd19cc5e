/*
 * Builds the miners list and keeps it in step with level-ups and the chosen batch size. Template
 * lays out the nodes and attaches the component; Initialize then needs a Game instance holding the
 * MinersFactory, from which it reads the batch range and creates a row per miner. _miners and
 * _minerItems are filled in the same loop, so an index names the same miner and row in both.
 * Afterwards level-ups decide which rows are revealed, and button presses go out through the
 * amount-changed event.
 */
#include "game/miners/MinersPanel.h"

#include <algorithm>
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/kit/ItemRow.h"
#include "game/kit/ScrollList.h"
#include "game/kit/UiKit.h"
#include "game/miners/MinerItem.h"
#include "game/miners/MinersFactory.h"

namespace deepvein {
namespace {

constexpr float kAmountButtonWidth = 120.0f;

}  // namespace

void MinersPanel::Template(engine::Node& content) {
    const engine::Vec2 size = content.GetTransform().size;
    engine::Node& bar =
        ui::Place(ui::Box(content, {0, 0, size.x, kAmountBarHeight - 8}), "AmountBar");
    engine::Node& button = ui::Place(
        ui::Box(bar, {size.x - kAmountButtonWidth, 0, kAmountButtonWidth, kAmountBarHeight - 8}),
        "AmountBtn");
    engine::Button& pressable = ui::MakeButton(button, Theme::kBlueButton);
    // Written from the catalogue's smallest batch once the panel is initialized.
    engine::Text& value = ui::Label(ui::Place(button, "Value"), "", Theme::kBodySize);
    value.SetBold(true);
    value.SetRaycastTarget(false);
    engine::Node& holder = ui::Place(
        ui::Box(content, {0, kAmountBarHeight, size.x, size.y - kAmountBarHeight}), "Rows");
    ScrollList& list = ScrollList::Build(holder, kItemSize, kSpacing);
    auto& panel = content.AddComponent<MinersPanel>(list, value);
    pressable.Bind([&panel] { panel.ChangeAmount(); });
}

MinersPanel& MinersPanel::Initialize() {
    auto& factory = Game::Instance()->Get<MinersFactory>();
    const MinersCatalogue& catalogue = factory.Catalogue();
    _amountMin = catalogue.AmountMin;
    _amountMax = catalogue.AmountMax;
    _amountStep = catalogue.AmountStep;
    _amount = _amountMin;
    _amountValue->SetValue(AmountText(_amount));
    for (const auto& miner : factory.Miners()) {
        // The factory's smart pointers keep ownership, so the miners must outlive this panel.
        _miners.push_back(miner.get());
        const float top = _list->NextRowTop();
        MinerItem& item =
            MinerItem::Template(_list->List(), _minerItems.size(), top, _list->RowWidth(), _amount);
        _minerItems.push_back(&item.Initialize(*miner, *this));
    }
    // Subscribed after the rows are built, because the handler walks both vectors by index.
    for (Miner* miner : _miners) {
        _subscriptions.push_back(miner->LevelUpEvent().Subscribe([this] { OnUpdateMiners(); }));
    }
    OnUpdateMiners();
    return *this;
}

void MinersPanel::OnUpdateMiners() {
    const std::size_t n = _minerItems.size();
    if (n < 2) {
        return;  // the catalogue holds at least two kinds
    }
    _minerItems[0]->ActivateItem();
    _minerItems[0]->UnblockedItem();
    _minerItems[1]->ActivateItem();
    // A miner above level 0 unblocks the next row and reveals the one after it. With n = 5 and
    // only miner 0 levelled, row 1 is unblocked and row 2 activated; at i = 3, min(5, 4) stays on
    // the last row.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (_miners[i]->Level() > 0) {
            _minerItems[std::min(i + 2, n - 1)]->ActivateItem();
            _minerItems[i + 1]->UnblockedItem();
        }
    }
}

void MinersPanel::ChangeAmount() {
    // The threshold is tested before multiplying, so the last size may pass it: min 1, step 10 and
    // max 50 give 1, 10, 100, then 1 again.
    _amount = NextAmount(_amount, _amountMin, _amountMax, _amountStep);
    _amountValue->SetValue(AmountText(_amount));
    _amountChangedEvent.Raise(_amount);
}

std::string MinersPanel::AmountText(std::int32_t amount) {
    return "x" + std::to_string(amount);
}

void MinersPanel::SetPosYContent(std::int32_t i) {
    _list->SetPosY(i);
}

void MinersPanel::PlayLightingAnimation(std::int32_t i) {
    // at() throws std::out_of_range for a missing row; a negative i turns into a huge index and is
    // caught the same way.
    _minerItems.at(static_cast<std::size_t>(i))->Lighting().Play(ItemRow::kLightingClip);
}

}  // namespace deepvein
