#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventView.h"
#include "engine/scene/Component.h"
#include "game/bonuses/Bonus.h"
#include "game/bonuses/BonusData.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

// The game's four bonuses, paid once each in gems for something the player does outside the
// game; their done flags travel in the saved document.
class BonusesFactory : public engine::Component {
public:
    explicit BonusesFactory(BonusesCatalogue catalogue) : _catalogue(std::move(catalogue)) {}

    void Initialize(const protocol::BonusesSync& bonuses);
    protocol::BonusesSync Sync() const;

    Bonus& Brodwick() { return _bonuses[0]; }
    Bonus& Felloway() { return _bonuses[1]; }
    Bonus& Tembrake() { return _bonuses[2]; }
    Bonus& Discord() { return _bonuses[3]; }
    std::array<Bonus, 4>& Bonuses() { return _bonuses; }

    // True while some bonus is still to be granted (the main screen's badge).
    bool AnyOpen() const;
    // Marks `bonus` granted and tells the badge.
    void Complete(Bonus& bonus);
    engine::EventView<> UpdateEvent() { return engine::EventView(_updateEvent); }

    // The https address of a package's store page, or none when the catalogue's data does not
    // make a safe one.
    std::optional<std::string> StorePage(const std::string& package) const;

private:
    BonusesCatalogue _catalogue;
    std::array<Bonus, 4> _bonuses{Bonus({}, false), Bonus({}, false), Bonus({}, false),
                                  Bonus({}, false)};
    engine::Event<> _updateEvent;
};

}  // namespace deepvein
