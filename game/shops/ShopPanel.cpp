/*
 * Fills one scrolling list from the shop catalogue: a gold heading with its rows, then a gem
 * heading with its rows. Template only builds the list and hands it to the component; nothing is
 * shown in it until Initialize runs.
 */
#include "game/shops/ShopPanel.h"

#include "engine/scene/Node.h"
#include "game/core/Game.h"
#include "game/kit/DescriptionItem.h"
#include "game/shops/GemShopItem.h"
#include "game/shops/GoldShopItem.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopHeading.h"
#include "game/shops/ShopItemRow.h"
#include "game/shops/ShopList.h"

namespace deepvein {

void ShopPanel::Template(engine::Node& content) {
    content.AddComponent<ShopPanel>(ShopList::Build(content));
}

// Append order is screen order, and nothing is cleared first, so a second call would add both
// sections again.
ShopPanel& ShopPanel::Initialize() {
    const ShopCatalogue& catalogue = Game::Instance()->Get<Shop>().Catalogue();
    _descriptionGold = &ShopHeading::Build(_list->Append(ShopHeading::kHeight), "DescriptionGold");
    _descriptionGold->Initialize("Gold");
    for (const GoldShopData& data : catalogue.GoldItems) {
        _goldItems.push_back(
            &GoldShopItem::Template(_list->Append(ShopItemRow::kHeight), data).Initialize());
    }
    _descriptionGems = &ShopHeading::Build(_list->Append(ShopHeading::kHeight), "DescriptionGems");
    _descriptionGems->Initialize("Gems");
    for (const GemShopData& data : catalogue.GemItems) {
        _gemItems.push_back(
            &GemShopItem::Template(_list->Append(ShopItemRow::kHeight), data).Initialize());
    }
    return *this;
}

}  // namespace deepvein
