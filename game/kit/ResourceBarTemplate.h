#pragma once

#include "engine/core/Color.h"

namespace deepvein::engine {
class Button;
class Node;
class Text;
}  // namespace deepvein::engine

namespace deepvein {

// The look the gold and gem counters share: a dark pill with the currency's icon, the amount in
// large outlined figures, and a plus that says "tap to get more".
struct ResourceBarTemplate {
    engine::Button* button = nullptr;
    engine::Text* amount = nullptr;

    static ResourceBarTemplate Build(engine::Node& node, const char* iconSprite,
                                     engine::Color amountColor);
};

}  // namespace deepvein
