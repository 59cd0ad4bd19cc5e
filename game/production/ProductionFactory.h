#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/production/Production.h"
#include "game/production/ProductionData.h"
#include "protocol/PlayerDocument.h"

namespace deepvein {

// Owns the four production machines for the whole run. They exist from construction, so a
// follower may hold them at any time; Initialize switches every one on, whatever was saved.
//
// Who reads which: the pickaxe the oxygen cylinders, the miners the additional mine, the boost
// factory the seismograph (its charge time divided by the bonus), the offline earnings the
// diesel generator's bonus.
class ProductionFactory : public engine::Component {
public:
    ProductionFactory(const ProductionCatalogue& catalogue,
                      std::shared_ptr<const engine::AudioClip> rewardClip);

    // Switches on, in order, the diesel generator, the oxygen cylinders, the additional mine and
    // the seismograph. Every player owns all four, so the saved flags only say what was shown.
    void Initialize(const protocol::ProductionSync& saved);
    // The saved form: every machine's IsActive.
    protocol::ProductionSync Sync() const;

    Production& DieselGenerator() const { return *_dieselGenerator; }
    Production& OxygenCylinders() const { return *_oxygenCylinders; }
    Production& AdditionalMine() const { return *_additionalMine; }
    Production& Seismograph() const { return *_seismograph; }

    const std::shared_ptr<const engine::AudioClip>& RewardClip() const { return _rewardClip; }

private:
    std::unique_ptr<Production> _dieselGenerator;
    std::unique_ptr<Production> _oxygenCylinders;
    std::unique_ptr<Production> _additionalMine;
    std::unique_ptr<Production> _seismograph;
    std::shared_ptr<const engine::AudioClip> _rewardClip;
};

}  // namespace deepvein
