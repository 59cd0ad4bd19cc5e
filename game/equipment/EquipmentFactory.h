#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentData.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

class IServer;
class PopupFactory;

// Owns the six pieces of equipment for the whole run: made once from their saved timers less the
// time away, written back as the remaining seconds.
class EquipmentFactory : public engine::Component {
public:
    struct Clips {
        std::shared_ptr<const engine::AudioClip> reward;           // the reward popup's chime
        std::shared_ptr<const engine::AudioClip> click;            // the timer button
        std::shared_ptr<const engine::AudioClip> unsuccessfulBuy;  // an offer refused
    };

    EquipmentFactory(EquipmentCatalogue catalogue, Clips clips)
        : _catalogue(std::move(catalogue)), _clips(std::move(clips)) {}

    // `deltaTime`: the seconds since the last save, taken off every saved timer.
    void Initialize(const protocol::EquipmentSync& saved, std::int64_t deltaTime, IServer& server);
    void PostInitialize(PopupFactory& popup);

    // The saved form: each piece's remaining seconds.
    protocol::EquipmentSync Sync() const;

    Equipment& Gloves() const { return *_gloves; }
    Equipment& Respirator() const { return *_respirator; }
    Equipment& Helmet() const { return *_helmet; }
    Equipment& WalkieTalkie() const { return *_walkieTalkie; }
    Equipment& Rope() const { return *_rope; }
    Equipment& Safe() const { return *_safe; }

    const EquipmentCatalogue& Catalogue() const { return _catalogue; }
    const std::shared_ptr<const engine::AudioClip>& RewardClip() const { return _clips.reward; }
    const Clips& GetClips() const { return _clips; }

private:
    EquipmentCatalogue _catalogue;
    Clips _clips;
    std::unique_ptr<Equipment> _gloves;
    std::unique_ptr<Equipment> _respirator;
    std::unique_ptr<Equipment> _helmet;
    std::unique_ptr<Equipment> _walkieTalkie;
    std::unique_ptr<Equipment> _rope;
    std::unique_ptr<Equipment> _safe;
};

}  // namespace deepvein
