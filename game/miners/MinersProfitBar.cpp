/*
 * Shows the miners' income as one line of text and rewrites it when the income, the language or a
 * boost changes. Template builds the label, Initialize looks up the factory and the language and
 * subscribes, and each notification ends in UpdateText, which hands the current boosts to the
 * static Text. UpdateText relies on the pointers Initialize sets, so it cannot run earlier.
 */
#include "game/miners/MinersProfitBar.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateBigNums.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/miners/MinersFactory.h"

namespace deepvein {

MinersProfitBar& MinersProfitBar::Template(engine::Node& node) {
    ui::Panel(node, Theme::kBar, node.GetTransform().size.y * 0.5f).SetRaycastTarget(false);
    engine::Text& value = ui::Label(
        ui::Place(
            ui::Box(node, {14, 0, node.GetTransform().size.x - 28, node.GetTransform().size.y}),
            "Value"),
        "", Theme::kBodySize, Theme::kGoldLight, engine::TextAlignment::Left);
    value.SetWrap(false);
    value.SetRaycastTarget(false);
    ui::Emboss(value);
    return node.AddComponent<MinersProfitBar>(value);
}

void MinersProfitBar::Initialize() {
    Game& game = *Game::Instance();
    _miners = &game.Get<MinersFactory>();
    _lang = &game.Lang();
    _subscriptions.push_back(
        _miners->MinedPerSecondEvent().Subscribe([this](BigValue income) { UpdateText(income); }));
    // For events that bring no income with them: asks the factory for the present figure. It
    // captures only this, so the copies kept by the subscriptions do not depend on locals of
    // Initialize.
    auto stored = [this] { UpdateText(_miners->MinedPerSecond()); };
    _subscriptions.push_back(_lang->LocalizationEvent().Subscribe(stored));
    const MinerSources& sources = _miners->Sources();
    for (IMultiplierSource* source :
         {sources.minersForce, sources.minersForceLegendary, sources.minersSpeed}) {
        // A boost source may be null; it then gets no subscription, and Text leaves its part out.
        if (source != nullptr) {
            _subscriptions.push_back(source->SwitchEvent().Subscribe(stored));
        }
    }
    stored();
}

std::string MinersProfitBar::Text(const BigValue& income, const MinerSources& sources,
                                  const std::string& secondsLabel) {
    std::string force;
    // One force factor is shown at most: the ordinary source wins when both run.
    if (sources.minersForce != nullptr && sources.minersForce->IsRunning()) {
        force = fmt::format("(x{}) ", sources.minersForce->Bonus());
    } else if (sources.minersForceLegendary != nullptr &&
               sources.minersForceLegendary->IsRunning()) {
        force = fmt::format("(x{}) ", sources.minersForceLegendary->Bonus());
    }
    std::string speed;
    if (sources.minersSpeed != nullptr && sources.minersSpeed->IsRunning()) {
        // A speed bonus is shown as a shorter interval: a bonus of 2 gives 1 / 2, printed as 0.5,
        // and .7g drops trailing zeros.
        const float interval = 1.0f / static_cast<float>(sources.minersSpeed->Bonus());
        speed = fmt::format(" {:.7g}", interval);
    }
    return "+" + FormateBigNums::GetFormate(income) + " " + force + "/" + speed + " " +
           secondsLabel;
}

void MinersProfitBar::UpdateText(const BigValue& income) {
    _value->SetValue(Text(income, _miners->Sources(), _lang->GetLocalized("Sss")));
}

}  // namespace deepvein
