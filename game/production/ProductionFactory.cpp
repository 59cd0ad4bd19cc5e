/*
 * Builds the four machines from their catalogue entries, switches them on when a player is loaded
 * and reports their flags for saving. The machines exist but are off between construction and
 * Initialize.
 */
#include "game/production/ProductionFactory.h"

#include <string>

#include "game/core/ProgrammerError.h"

namespace deepvein {
namespace {

// Production takes its data by value, so each machine holds its own copy and the catalogue may be
// a temporary, as it is in ProductionFeature.
std::unique_ptr<Production> Make(const ProductionData& data) {
    // The seismograph divides by its bonus, and every machine multiplies by it.
    if (data.Bonus < 1) {
        ProgrammerError("production machine " + data.Name + " has a bonus below 1");
    }
    return std::make_unique<Production>(data);
}

}  // namespace

ProductionFactory::ProductionFactory(const ProductionCatalogue& catalogue,
                                     std::shared_ptr<const engine::AudioClip> rewardClip)
    : _dieselGenerator(Make(catalogue.DieselGenerator)),
      _oxygenCylinders(Make(catalogue.OxygenCylinders)),
      _additionalMine(Make(catalogue.AdditionalMine)),
      _seismograph(Make(catalogue.Seismograph)),
      _rewardClip(std::move(rewardClip)) {}

void ProductionFactory::Initialize(const protocol::ProductionSync& /*saved*/) {
    for (Production* machine : {_dieselGenerator.get(), _oxygenCylinders.get(),
                                _additionalMine.get(), _seismograph.get()}) {
        // Raises each machine's SwitchEvent, so followers that subscribed before the load hear the
        // change.
        machine->Activate();
    }
}

protocol::ProductionSync ProductionFactory::Sync() const {
    protocol::ProductionSync sync;
    // After Initialize all four flags are true; before it they are all false.
    sync.DieselGenerator.IsActive = _dieselGenerator->IsActive();
    sync.OxygenCylinders.IsActive = _oxygenCylinders->IsActive();
    sync.AdditionalMine.IsActive = _additionalMine->IsActive();
    sync.Seismograph.IsActive = _seismograph->IsActive();
    return sync;
}

}  // namespace deepvein
