#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"
#include "game/offline/OfflineSettings.h"

namespace deepvein {

// What the offline-earnings popup is opened with, kept on the game root: the catalogue's
// factors and the sound of a refused claim.
class OfflineOffer : public engine::Component {
public:
    OfflineOffer(OfflineSettings settings, std::shared_ptr<const engine::AudioClip> unsuccessfulBuy)
        : _settings(settings), _unsuccessfulBuy(std::move(unsuccessfulBuy)) {}

    // The free, advertisement and gem offers for `deltaTime` seconds away at `minedPerSecond`:
    // the time's profit times each option's multiplier (1, AdsReward, GemReward) and the diesel
    // generator's bonus. There is no upper limit on the time counted.
    static std::array<BigValue, 3> Offers(const OfflineSettings& settings, std::int64_t deltaTime,
                                          const BigValue& minedPerSecond,
                                          std::int32_t generatorBonus) {
        const BigValue profit = BigValue(static_cast<double>(deltaTime)) * minedPerSecond;
        const BigValue generator(static_cast<double>(generatorBonus));
        return {BigValue(1.0) * profit * generator,
                BigValue(static_cast<double>(settings.AdsReward)) * profit * generator,
                BigValue(static_cast<double>(settings.GemReward)) * profit * generator};
    }

    const OfflineSettings& Settings() const { return _settings; }
    const std::shared_ptr<const engine::AudioClip>& UnsuccessfulBuy() const {
        return _unsuccessfulBuy;
    }

private:
    OfflineSettings _settings;
    std::shared_ptr<const engine::AudioClip> _unsuccessfulBuy;
};

}  // namespace deepvein
