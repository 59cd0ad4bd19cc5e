#pragma once

#include <string>

#include "game/kit/Box.h"

namespace deepvein {

class DescriptionItem;

// A section heading of the shop's lists ("Gold", "Gems"), named `name` and filling `place`.
struct ShopHeading {
    static constexpr float kHeight = 32.0f;

    static DescriptionItem& Build(ui::Box place, std::string name);
};

}  // namespace deepvein
