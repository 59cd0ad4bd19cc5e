#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "game/core/PickaxeOffer.h"
#include "game/kit/PurchaseClips.h"
#include "game/tools/pickaxes/Pickaxe.h"
#include "game/tools/pickaxes/PickaxeData.h"

namespace deepvein {

// Owns the pickaxe for the whole run: made once from the saved level, which it writes back. It is
// the root's IPickaxeOffer: the ore pays each tap the pickaxe's gold, the quest follows it.
class PickaxeFactory : public engine::Component, public IPickaxeOffer {
public:
    PickaxeFactory(PickaxeData data, PurchaseClips clips)
        : _data(std::move(data)), _clips(std::move(clips)) {}

    // A stored level of 0 (no pickaxe saved yet) starts at the catalogue's default level.
    void Initialize(std::int32_t savedLevel, PickaxeSources sources = {});

    // The level a stored one loads as.
    std::int32_t LoadedLevel(std::int32_t savedLevel) const {
        return savedLevel == 0 ? _data.DefaultLevel : savedLevel;
    }

    deepvein::Pickaxe& Pickaxe() const { return *_pickaxe; }
    BigValue MinedPerTap(bool& doubled) const override { return _pickaxe->GetMined(doubled); }
    IPickaxeProgress& PickaxeProgress() const override { return *_pickaxe; }
    const PickaxeData& Data() const { return _data; }
    // What the pickaxe row plays on a purchase.
    const PurchaseClips& Clips() const { return _clips; }

private:
    PickaxeData _data;
    PurchaseClips _clips;
    std::unique_ptr<deepvein::Pickaxe> _pickaxe;
};

}  // namespace deepvein
