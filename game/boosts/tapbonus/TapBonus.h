#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "game/boosts/tapbonus/TapBonusSettings.h"

namespace deepvein::engine {
class Collider2D;
class Image;
class Node;
class Rigidbody2D;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

class Gold;
class Sound;

// One falling piece of gold, worth some seconds of the miners' income. It falls from the top of
// its parent; a tap collider ("OreCollider") that touches it catches it: the gold is added at
// once, the bonus freezes and shows its amount. Caught or not, it goes `Lifetime` seconds later.
class TapBonus : public engine::Component {
public:
    // The widgets the template builds.
    struct Parts {
        engine::Image* icon = nullptr;
        engine::Collider2D* collider = nullptr;
        engine::Rigidbody2D* rigidbody = nullptr;
        engine::Text* count = nullptr;
    };

    // Builds a bonus ("TapBonus1", "TapBonus2"...) as the last child of `parent` (the main
    // screen's TapCounterSpawn) from the run's settings and returns it, still to be initialized.
    static TapBonus& Template(engine::Node& parent);

    TapBonus(Parts parts, float lifetime, std::shared_ptr<const engine::AudioClip> catchBonus)
        : _parts(parts), _lifetime(lifetime), _catchBonus(std::move(catchBonus)) {}

    // `reward` seconds of the miners' income (or `reward` gold while there is none), dropped at
    // the horizontal position `posX` within the parent.
    void Initialize(std::int32_t reward, float posX);

    // `reward` seconds of `income`, or `reward` itself while the income is 0.
    static BigValue RewardFor(const BigValue& income, std::int32_t reward);

    // Seconds an uncaught bonus stays, and seconds its amount shows after the catch.
    float Lifetime() const { return _lifetime; }
    const BigValue& Reward() const { return _reward; }
    bool IsCaught() const { return _caught; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Destroy();

    Parts _parts;
    float _lifetime = 0.0f;
    std::shared_ptr<const engine::AudioClip> _catchBonus;
    Gold* _gold = nullptr;
    deepvein::Sound* _sound = nullptr;
    BigValue _reward;
    bool _caught = false;
};

}  // namespace deepvein
