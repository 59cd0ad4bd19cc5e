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
    EquipmentFactory(EquipmentCatalogue catalogue,
                     std::shared_ptr<const engine::AudioClip> rewardClip)
        : _catalogue(std::move(catalogue)), _rewardClip(std::move(rewardClip)) {}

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
    const std::shared_ptr<const engine::AudioClip>& RewardClip() const { return _rewardClip; }

private:
    EquipmentCatalogue _catalogue;
    std::shared_ptr<const engine::AudioClip> _rewardClip;
    std::unique_ptr<Equipment> _gloves;
    std::unique_ptr<Equipment> _respirator;
    std::unique_ptr<Equipment> _helmet;
    std::unique_ptr<Equipment> _walkieTalkie;
    std::unique_ptr<Equipment> _rope;
    std::unique_ptr<Equipment> _safe;
};

}  // namespace deepvein
