#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/EnumTapCounter.h"
#include "game/ores/OreSettings.h"

namespace deepvein::engine {
class AnimationPlayer;
class Node;
class TapArea;
}  // namespace deepvein::engine

namespace deepvein {

class AntiCheat;
class Gold;
class IMultiplierSource;
class MinedText;
class OreCollider;
class IPickaxeOffer;
class PointerClick;
class Sound;

// The ore block: every tap (a press, an auto tap, an extra tap, a developer click) presses it,
// plays the pick, and sends a pooled floating text that pays the tap's gold (the root's
// IPickaxeOffer). A press also leaves a pooled collider at its point, and so does a press that
// misses the ore but lands on the catch area, so falling gold is caught wherever it is. Nothing is
// created or destroyed per tap.
class Ore : public engine::Component {
public:
    // What taps come from besides presses; absent ones never run.
    struct Sources {
        IMultiplierSource* autoTaps = nullptr;      // one tap every `Bonus` ticks
        IMultiplierSource* walkieTalkie = nullptr;  // one chance in two of an extra tap
    };

    struct Parts {
        engine::AnimationPlayer* animation = nullptr;  // plays OrePress
        engine::Node* tapImg = nullptr;                // the auto-tap indicator
        engine::TapArea* catchArea = nullptr;          // presses around the ore: a collider only
        std::shared_ptr<const engine::AudioClip> mined;
    };

    Ore(Parts parts, OreSettings settings, Sources sources)
        : _parts(std::move(parts)), _settings(std::move(settings)), _sources(sources) {}
    Ore(Parts parts, OreSettings settings)
        : Ore(std::move(parts), std::move(settings), Sources{}) {}

    // After the tap's gold was added: where `counter` follows the ore. Every tap is told to the
    // counters in their enumeration order, whoever subscribed first.
    engine::EventView<> TapEvent(EnumTapCounter counter) {
        return engine::EventView<>(_tapEvents.at(static_cast<std::size_t>(counter)));
    }

    const std::vector<MinedText*>& TextPool() const { return _textPool; }
    const std::vector<OreCollider*>& ColliderPool() const { return _colliderPool; }
    std::int32_t TextCounter() const { return _textCounter; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void FillPools();
    void OnClick(engine::Vec2 position);
    void OnSwitch();
    void SpawnCollider(engine::Vec2 position);
    void ExtraClick(engine::Vec2 position);
    void TapImgDisable();
    static bool IsZero(engine::Vec2 position);

    std::array<engine::Event<>, kTapCounters> _tapEvents;
    Parts _parts;
    OreSettings _settings;
    Sources _sources;
    std::vector<MinedText*> _textPool;
    std::vector<OreCollider*> _colliderPool;
    deepvein::Sound* _sound = nullptr;
    Gold* _gold = nullptr;
    IPickaxeOffer* _yield = nullptr;
    PointerClick* _pointer = nullptr;
    AntiCheat* _antiCheat = nullptr;
    std::vector<engine::Subscription> _subscriptions;
    std::int32_t _counter = 0;
    std::int32_t _textCounter = 0;
    std::int32_t _colliderCounter = 0;
};

}  // namespace deepvein
