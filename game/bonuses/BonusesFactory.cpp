/*
 * Holds the four bonuses in an array whose order Initialize, Sync and the header's accessors must
 * share, or done flags would move between bonuses.
 */
#include "game/bonuses/BonusesFactory.h"

#include <algorithm>

#include "game/bonuses/BonusLink.h"

namespace deepvein {

// Assigns into the existing array, so references already handed out keep pointing at the same
// slots and see the loaded flags.
void BonusesFactory::Initialize(const protocol::BonusesSync& bonuses) {
    _bonuses = {Bonus(_catalogue.Brodwick, bonuses.Brodwick.Done),
                Bonus(_catalogue.Felloway, bonuses.Felloway.Done),
                Bonus(_catalogue.Tembrake, bonuses.Tembrake.Done),
                Bonus(_catalogue.Discord, bonuses.Discord.Done)};
}

protocol::BonusesSync BonusesFactory::Sync() const {
    protocol::BonusesSync sync;
    sync.Brodwick.Done = _bonuses[0].Done();
    sync.Felloway.Done = _bonuses[1].Done();
    sync.Tembrake.Done = _bonuses[2].Done();
    sync.Discord.Done = _bonuses[3].Done();
    return sync;
}

bool BonusesFactory::AnyOpen() const {
    return std::any_of(_bonuses.begin(), _bonuses.end(),
                       [](const Bonus& bonus) { return !bonus.Done(); });
}

void BonusesFactory::Complete(Bonus& bonus) {
    // Set before the event, so a subscriber that calls AnyOpen already counts this bonus as done.
    bonus.IsDone();
    _updateEvent.Raise();
}

std::optional<std::string> BonusesFactory::StorePage(const std::string& package) const {
    return BonusLink::StorePage(_catalogue.StoreHost, package);
}

}  // namespace deepvein
