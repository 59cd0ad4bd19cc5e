#pragma once

#include "game/shops/ShopData.h"

namespace deepvein {

// The catalogue as the shops may sell it: shop.json is edited by hand, and a pack nobody can buy,
// that grants nothing, or whose negative price would pay the buyer is left out with an error in
// the log instead of reaching a button.
ShopCatalogue CheckShopCatalogue(ShopCatalogue catalogue);

class CatalogueCheck;

// Refuses a file the shops cannot be built from (throws engine::AssetError naming the field):
// every pack names its row.
void Check(const ShopCatalogue& catalogue, const CatalogueCheck& check);

}  // namespace deepvein
