#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/boosts/tapbonus/TapBonusSettings.h"

namespace deepvein {

// The tap bonus's settings and catch sound, read at start and kept on the game root for every
// bonus the showers drop.
class TapBonusAssets : public engine::Component {
public:
    TapBonusAssets(TapBonusSettings settings, std::shared_ptr<const engine::AudioClip> catchBonus)
        : _settings(std::move(settings)), _catchBonus(std::move(catchBonus)) {}

    const TapBonusSettings& Settings() const { return _settings; }
    const std::shared_ptr<const engine::AudioClip>& CatchBonus() const { return _catchBonus; }

    // Where the bonuses of the current main screen fall (its TapCounterSpawn); null before the
    // screen is built and after it is gone.
    engine::Node* Spawn() const { return _spawn.Get(); }
    void SetSpawn(engine::Node& spawn) { _spawn = spawn; }

    // 1, 2, 3...: bonuses are named by it, so each has a path of its own in a shower.
    std::int64_t NextNumber() { return ++_dropped; }

private:
    TapBonusSettings _settings;
    std::shared_ptr<const engine::AudioClip> _catchBonus;
    engine::Ref<engine::Node> _spawn;
    std::int64_t _dropped = 0;
};

}  // namespace deepvein
