/*
 * Turns clicks from several sources into taps that all pass through OnClick. Awake looks up the
 * services and fills both pools, and has to run before OnEnable, which subscribes to those
 * services. The pools are rings of inactive children of the ore, reused in turn. A zero position
 * marks a tap without a finger: it pays and counts like the others but leaves no collider and
 * brings no extra tap.
 */
#include "game/ores/Ore.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Random.h"
#include "engine/input/TapArea.h"
#include "engine/scene/Node.h"
#include "framework/click/AntiCheat.h"
#include "framework/click/PointerClick.h"
#include "framework/sound/Sound.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/core/MultiplierSource.h"
#include "game/core/PickaxeOffer.h"
#include "game/ores/EnumAnimation.h"
#include "game/ores/MinedText.h"
#include "game/ores/OreCollider.h"

namespace deepvein {
namespace {

// The next index of a pool of `count`, wrapping to 0.
std::int32_t Next(std::int32_t counter, std::int32_t count) {
    // With a count of 3 the index runs 0, 1, 2, 0. An empty pool would also give 0, an index it
    // does not have, so the settings demand at least one entry.
    return counter < count - 1 ? counter + 1 : 0;
}

}  // namespace

void Ore::Awake() {
    Game& game = *Game::Instance();
    _sound = &game.Sound();
    _gold = &game.Get<Gold>();
    _yield = &game.Get<IPickaxeOffer>();
    _antiCheat = &game.Get<AntiCheat>();
    _pointer = PointerClick::Instance();
    // Filled as soon as the ore exists, so a press in the very frame it appears finds them.
    FillPools();
}

void Ore::OnEnable() {
    auto click = [this](engine::Vec2 position) { OnClick(position); };
    if (_pointer != nullptr) {
        _subscriptions.push_back(_pointer->ClickEvent().Subscribe(click));
    }
    _subscriptions.push_back(_antiCheat->ClickEvent().Subscribe(click));
    if (_parts.catchArea != nullptr) {
        _subscriptions.push_back(_parts.catchArea->TapEvent().Subscribe(
            [this](engine::Vec2 position) { SpawnCollider(position); }));
    }
    if (_sources.autoTaps != nullptr) {
        _subscriptions.push_back(
            _sources.autoTaps->SwitchEvent().Subscribe([this] { OnSwitch(); }));
    }
}

void Ore::OnDisable() {
    // OnEnable appends the whole set again, so the old one has to go first.
    _subscriptions.clear();
}

void Ore::FillPools() {
    const MinedText::Look look{
        _settings.MinRange, _settings.MaxRange,
        engine::Color::FromHex(_settings.DefaultColor).value_or(engine::Color::White()),
        engine::Color::FromHex(_settings.DoubledColor).value_or(engine::Color::White()),
        _settings.TextSize};
    engine::Scene& scene = GetScene();
    for (std::int32_t i = 0; i < _settings.TextCount; ++i) {
        auto& text =
            scene.Instantiate<MinedText>([&look] { return MinedText::Template(look); }, &GetNode());
        // Initialize switches the text off, so it stays hidden until its first Spawn. The pool
        // holds plain pointers to nodes placed under the ore.
        _textPool.push_back(&text.Initialize(*_gold));
    }
    for (std::int32_t i = 0; i < _settings.ColliderCount; ++i) {
        auto& collider = scene.Instantiate<OreCollider>(
            [this] {
                return OreCollider::Template(_settings.ColliderRadius, _settings.ColliderLifetime);
            },
            &GetNode());
        _colliderPool.push_back(&collider.Initialize());
    }
}

void Ore::FixedUpdate() {
    IMultiplierSource* autoTaps = _sources.autoTaps;
    if (autoTaps == nullptr || !autoTaps->IsRunning()) {
        return;  // the counter keeps its value for the next run
    }
    // With a Bonus of 5, four ticks just count; the fifth taps and starts again from 0.
    if (++_counter == autoTaps->Bonus()) {
        _counter = 0;
        OnClick({0.0f, 0.0f});
    }
}

bool Ore::IsZero(engine::Vec2 position) {
    // Compares the squared length, so positions closer to the origin than 0.00001 count as zero.
    return position.x * position.x + position.y * position.y < 1e-10f;
}

void Ore::OnClick(engine::Vec2 position) {
    _parts.animation->Stop();
    _parts.animation->Play(ToString(EnumAnimation::OrePress));
    _sound->PlaySoundFx(_parts.mined, true, EnumPitch::Pitch2);
    // The index moves before it is used, so a new pool of several texts starts at text 1 and
    // reaches text 0 last. When all are flying, the tap takes over the oldest.
    _textCounter = Next(_textCounter, static_cast<std::int32_t>(_textPool.size()));
    bool doubled = false;
    const BigValue mined = _yield->MinedPerTap(doubled);
    // Spawn pays the gold, so it stays ahead of the loop below: TapEvent promises its listeners
    // that the tap's gold is already added.
    _textPool[static_cast<std::size_t>(_textCounter)]->Spawn(mined, doubled);
    for (engine::Event<>& counter : _tapEvents) {
        counter.Raise();
    }
    SpawnCollider(position);
    ExtraClick(position);
}

void Ore::SpawnCollider(engine::Vec2 position) {
    if (IsZero(position)) {
        return;
    }
    _colliderCounter = Next(_colliderCounter, static_cast<std::int32_t>(_colliderPool.size()));
    _colliderPool[static_cast<std::size_t>(_colliderCounter)]->Spawn(position);
}

// OnClick and ExtraClick call each other. The extra tap is sent with a zero position, which the
// first test stops, so a press brings at most one extra tap.
void Ore::ExtraClick(engine::Vec2 position) {
    if (IsZero(position) || _sources.walkieTalkie == nullptr ||
        !_sources.walkieTalkie->IsRunning() || engine::Random::Range(0, 2) != 0) {
        return;
    }
    OnClick({0.0f, 0.0f});
    if (_parts.tapImg != nullptr) {
        _parts.tapImg->SetActive(true);
        Invoke("TapImgDisable", _settings.TapImgDelay, [this] { TapImgDisable(); });
    }
}

void Ore::TapImgDisable() {
    // While auto taps run, the indicator belongs to them and stays on; OnSwitch hides it when they
    // stop.
    if (_sources.autoTaps == nullptr || !_sources.autoTaps->IsRunning()) {
        _parts.tapImg->SetActive(false);
    }
}

// Subscribed just when autoTaps is present, so the source needs no null test here.
void Ore::OnSwitch() {
    if (_parts.tapImg != nullptr) {
        _parts.tapImg->SetActive(_sources.autoTaps->IsRunning());
    }
}

}  // namespace deepvein
