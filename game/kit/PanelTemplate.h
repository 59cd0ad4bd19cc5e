#pragma once

#include <string>

namespace deepvein::engine {
class Node;
}

namespace deepvein {

// The frame every large panel shares: a rounded window with a header (icon, title, close button)
// and an empty "Content" node that the panel's feature fills. Panels start hidden.
struct PanelTemplate {
    static engine::Node& Build(engine::Node& holder, std::string name, std::string titleKey,
                               std::string iconSprite);
};

}  // namespace deepvein
