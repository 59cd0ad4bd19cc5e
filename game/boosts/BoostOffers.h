#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace deepvein {

class Boost;
class BoostScreen;
class RewardedBoostBtn;

// The boost offer: a countdown of whole seconds after which an offer button pairs a common and
// a legendary boost, shown only while an interstitial ad is loaded and the main screen is up.
// An offer stays until the player answers it; the answer sets the countdown again.
class BoostOffers {
public:
    // `pause`: the catalogue's seconds between two offers.
    BoostOffers(std::int32_t pause, std::shared_ptr<const engine::AudioClip> click)
        : _pause(pause), _click(std::move(click)) {}

    // The first offer comes a full pause from now.
    void Start() { _cooldown = _pause; }
    // One second of the countdown. `boosts` lists the common ones first, the legendary ones
    // from `firstLegendary` on.
    void Step(const std::vector<Boost*>& boosts, std::size_t firstLegendary, BoostScreen& screen);
    // The next offer comes `boostTime` and a full pause from now.
    void SetCooldown(std::int32_t boostTime) { _cooldown = boostTime + _pause; }

    // Seconds until the next offer (0 while one is shown or none counts down).
    std::int32_t Cooldown() const { return _cooldown; }
    // The offer button on the main screen, or null while none is shown.
    RewardedBoostBtn* Shown(const BoostScreen& screen) const;

private:
    bool Show(const std::vector<Boost*>& boosts, std::size_t firstLegendary, BoostScreen& screen);

    std::int32_t _pause = 0;
    std::shared_ptr<const engine::AudioClip> _click;
    std::int32_t _cooldown = 0;
};

}  // namespace deepvein
