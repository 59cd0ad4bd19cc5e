#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace deepvein::engine {
class Node;
}

namespace deepvein {

class DescriptionItem;
class GemShopItem;
class GoldShopItem;
class ShopList;

// The shop panel of the main screen: every gold pack under the heading "Gold", then every gem
// pack under "Gems", the same packs the two shop popups sell.
class ShopPanel : public engine::Component {
public:
    // Fills the panel's empty content node.
    static void Template(engine::Node& content);

    explicit ShopPanel(ShopList& list) : _list(&list) {}

    // Builds the headings and the rows; once, by the panel controller.
    ShopPanel& Initialize();

    const std::vector<GoldShopItem*>& GoldItems() const { return _goldItems; }
    const std::vector<GemShopItem*>& GemItems() const { return _gemItems; }

private:
    ShopList* _list;
    DescriptionItem* _descriptionGold = nullptr;
    DescriptionItem* _descriptionGems = nullptr;
    std::vector<GoldShopItem*> _goldItems;
    std::vector<GemShopItem*> _gemItems;
};

}  // namespace deepvein
