/*
 * Multiplies the running boosts into one number and shows it as a text and as a tint shared by
 * that text and the ore's picture. Awake finds the boosts, draws once and then subscribes OnUpdate
 * to their change events, so nothing is computed per tick. The subscriptions last until OnDestroy.
 */
#include "game/ores/TapMultiplierBar.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/MultiplierSource.h"
#include "game/core/MultiplierSources.h"
#include "game/core/TapMultipliers.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kTextHeight = 56.0f;

engine::Gradient MakeGradient(const TapMultiplierBarSettings& settings) {
    std::vector<engine::Gradient::Key> keys;
    for (const TapMultiplierColorKey& key : settings.Gradient) {
        keys.push_back(
            {key.Time, engine::Color::FromHex(key.Color).value_or(engine::Color::White())});
    }
    return engine::Gradient(std::move(keys));
}

}  // namespace

TapMultiplierBar& TapMultiplierBar::Template(engine::Node& ore,
                                             const TapMultiplierBarSettings& settings) {
    const engine::Vec2 side = ore.GetTransform().size;
    // A strip along the ore's lower edge: on an ore 300 high it runs from y 244 to 300.
    engine::Node& node = ui::Place(ui::Box(ore, {0.0f, side.y - kTextHeight, side.x, kTextHeight}),
                                   "TapMultiplierBar");
    engine::Text& value = ui::Label(node, "", settings.TextSize);
    value.SetBold(true);
    value.SetWrap(false);
    // The text lies on the ore, so presses have to pass through it.
    value.SetRaycastTarget(false);
    ui::Emboss(value);
    // The ore's node must carry an Image; it is dereferenced here and tinted on each update.
    return node.AddComponent<TapMultiplierBar>(value, *ore.GetComponent<engine::Image>(),
                                               MakeGradient(settings), settings.GradientCount);
}

TapMultiplierBar::TapMultiplierBar(engine::Text& value, engine::Image& ore,
                                   engine::Gradient gradient, std::int32_t gradientCount)
    : _value(&value), _ore(&ore), _gradient(std::move(gradient)), _gradientCount(gradientCount) {
    // The gradient position divides by it.
    if (_gradientCount < 1) {
        _gradientCount = 1;
    }
}

// A timer factor of 2, a tap-for-time factor of 3, a tap force of 2 and an idle legendary force
// give 2 x 3 x 2 x 1 = 12. The casts drop any fraction.
std::int32_t TapMultiplierBar::GetMultiplier(const ITapMultipliers& boosts,
                                             const IMultiplierSource* tapForce,
                                             const IMultiplierSource* tapForceLegendary) {
    // Both factors are small whole numbers, exact in a double.
    const auto timer = static_cast<std::int32_t>(boosts.TimerBonusFactor().ToDouble());
    const auto tapForTime = static_cast<std::int32_t>(boosts.TapForTimeFactor().ToDouble());
    return timer * tapForTime * Factor(tapForce) * Factor(tapForceLegendary);
}

void TapMultiplierBar::Awake() {
    Game& game = *Game::Instance();
    _boosts = &game.Get<ITapMultipliers>();
    const auto& sources = game.Get<MultiplierSources>();
    _tapForce = sources.Find(EnumMultiplier::TapForce);
    _tapForceLegendary = sources.Find(EnumMultiplier::TapForceLegendary);
    // The events tell of later changes, so a boost already running when the bar appears is shown
    // by this first call. It needs the boosts and sources found above.
    OnUpdate();
    auto update = [this] { OnUpdate(); };
    _subscriptions.push_back(_boosts->TimerBonusEvent().Subscribe(update));
    _subscriptions.push_back(_boosts->TapForTimeEvent().Subscribe(update));
    for (IMultiplierSource* source : {_tapForce, _tapForceLegendary}) {
        // A source that is not offered stays null and has no event to follow.
        if (source != nullptr) {
            _subscriptions.push_back(source->SwitchEvent().Subscribe(update));
        }
    }
}

void TapMultiplierBar::OnUpdate() {
    _multiplier = GetMultiplier(*_boosts, _tapForce, _tapForceLegendary);
    // Read once into a plain integer, so the text and the tint use the same number.
    const std::int32_t multiplier = _multiplier;
    _value->SetValue(multiplier < 2 ? std::string() : "x" + std::to_string(multiplier));
    // With a GradientCount of 8, a multiplier of 4 shows "x4" and takes the colour at 0.5. An idle
    // 1 shows no text but still tints the ore, at 0.125. Multipliers above the count give a
    // position past 1.
    const engine::Color color =
        _gradient.Evaluate(static_cast<float>(multiplier) / static_cast<float>(_gradientCount));
    _value->SetColor(color);
    _ore->SetColor(color);
}

}  // namespace deepvein
