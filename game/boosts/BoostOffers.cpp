/*
 * Counts down to the next offer and puts its button on the offer bar. Step runs once a second and
 * calls Show when the count reaches 0. After a shown offer the count stays at 0, which halts Step
 * until SetCooldown; after a failed one the full pause starts over.
 */
#include "game/boosts/BoostOffers.h"

#include "engine/scene/Node.h"
#include "framework/random/Randomize.h"
#include "game/boosts/BoostAdsAndPopups.h"
#include "game/boosts/BoostScreen.h"
#include "game/boosts/RewardedBoostBtn.h"

namespace deepvein {

void BoostOffers::Step(const std::vector<Boost*>& boosts, std::size_t firstLegendary,
                       BoostScreen& screen) {
    if (_cooldown <= 0) {
        return;
    }
    // A count of 3 goes to 2, then 1, and the third step reaches 0 and tries to show the offer.
    if (--_cooldown > 0) {
        return;
    }
    if (!Show(boosts, firstLegendary, screen)) {
        _cooldown = _pause;
    }
}

bool BoostOffers::Show(const std::vector<Boost*>& boosts, std::size_t firstLegendary,
                       BoostScreen& screen) {
    engine::Node* bar = screen.OfferBar();
    if (!BoostAdsAndPopups::IsInterstitialLoaded() || bar == nullptr) {
        return false;
    }
    // Both draws need the upper bound left out, as boosts.size() is no valid index. With
    // firstLegendary 4 and six boosts, they give 0 to 3 and 4 to 5.
    const auto common = static_cast<std::size_t>(
        Randomize::GetRandomRange(0, static_cast<std::int32_t>(firstLegendary), false));
    const auto legendary = static_cast<std::size_t>(
        Randomize::GetRandomRange(static_cast<std::int32_t>(firstLegendary),
                                  static_cast<std::int32_t>(boosts.size()), false));
    RewardedBoostBtn::Spawn(*bar, _click).Initialize(*boosts[common], *boosts[legendary]);
    return true;
}

RewardedBoostBtn* BoostOffers::Shown(const BoostScreen& screen) const {
    const engine::Node* bar = screen.OfferBar();
    if (bar == nullptr) {
        return nullptr;
    }
    for (const auto& child : bar->Children()) {
        // A button already being destroyed may still be among the children, so it does not count
        // as shown.
        if (auto* offer = child->GetComponent<RewardedBoostBtn>();
            offer != nullptr && !child->IsBeingDestroyed()) {
            return offer;
        }
    }
    return nullptr;
}

}  // namespace deepvein
