#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/ores/OreSettings.h"

namespace deepvein {

// The ore's editor values and its tap sound, read at start and kept on the game root until the
// main screen builds the ore (after every sign-in).
class OreAssets : public engine::Component {
public:
    OreAssets(OreSettings settings, std::shared_ptr<const engine::AudioClip> mined)
        : _settings(std::move(settings)), _mined(std::move(mined)) {}

    const OreSettings& Settings() const { return _settings; }
    const std::shared_ptr<const engine::AudioClip>& Mined() const { return _mined; }

private:
    OreSettings _settings;
    std::shared_ptr<const engine::AudioClip> _mined;
};

}  // namespace deepvein
