/*
 * Builds the gold shop popup from the shop's catalogue, one row per gold pack, plus a button that
 * switches to the gem shop. Template creates the rows and collects them in the popup; Initialize
 * wires each of them and stores the factory that the switch button's handler goes through, so it
 * has to run before the button is used.
 */
#include "game/shops/PopupGoldShop.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/shops/GoldShopItem.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopItemRow.h"
#include "game/shops/ShopList.h"
#include "game/shops/ShopWindow.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupGoldShop::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupGoldShop");
    auto& popup = root->AddComponent<PopupGoldShop>(clips);
    // One row per gold pack of the catalogue, initialized with the popup.
    const auto& packs = Game::Instance()->Get<Shop>().Catalogue().GoldItems;
    engine::Node& window =
        popup_frame::Build(*root, popup, "GoldShop", ShopWindowSize(packs.size()));
    ShopList& list = ShopList::Build(ui::Place(popup_frame::Content(window), "Items"));
    for (const GoldShopData& data : packs) {
        // The row keeps the address of `data`, which is an element of the Shop's own list, so the
        // Shop has to outlive this popup.
        popup._shopItems.push_back(
            &GoldShopItem::Template(list.Append(ShopItemRow::kHeight), data));
    }
    ui::TextButton(popup_frame::ButtonBar(window), "GemShopBtn", "GemShop", Theme::kGem,
                   Theme::kTextOnGold)
        .Bind([&popup] {
            popup.ClickSound();
            popup.OpenGemsShop();
        });
    return root;
}

void PopupGoldShop::Initialize(PopupFactory& popup) {
    _popup = &popup;
    for (GoldShopItem* item : _shopItems) {
        item->Initialize();
    }
}

void PopupGoldShop::OpenGemsShop() {
    // Passing true keeps the switch button in the gem shop, so the player can come back here.
    _popup->GemShop(true);
    ClosePopup(false);  // a switch, so going back and forth does not pile up shops
}

}  // namespace deepvein
