/*
 * Creates the pickaxe from the catalogue data; a second call would destroy the first pickaxe and
 * leave earlier references dangling.
 */
#include "game/tools/pickaxes/PickaxeFactory.h"

namespace deepvein {

void PickaxeFactory::Initialize(std::int32_t savedLevel, PickaxeSources sources) {
    _pickaxe = std::make_unique<deepvein::Pickaxe>(_data, LoadedLevel(savedLevel), sources);
}

}  // namespace deepvein
