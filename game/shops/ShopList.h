#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "game/kit/Box.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// A scrolled column of rows of any height (headings and items), stacked from the top.
class ShopList : public engine::Component {
public:
    static constexpr float kSpacing = 8.0f;

    // Fills `holder` with the viewport and its list.
    static ShopList& Build(engine::Node& holder);

    explicit ShopList(engine::Node& list) : _list(&list) {}

    // The height of `count` rows of `height` one under the other.
    static float Height(std::size_t count, float height) {
        return count == 0 ? 0.0f : static_cast<float>(count) * (height + kSpacing) - kSpacing;
    }

    // The place of the next row, `height` high across the list, which grows to hold it.
    ui::Box Append(float height);

private:
    engine::Node* _list;
    float _bottom = 0.0f;
};

}  // namespace deepvein
