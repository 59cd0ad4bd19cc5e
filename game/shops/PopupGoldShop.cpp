#include "game/shops/PopupGoldShop.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/shops/GoldShopItem.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopItemRow.h"
#include "game/shops/ShopList.h"
#include "game/ui/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupGoldShop::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupGoldShop");
    auto& popup = root->AddComponent<PopupGoldShop>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "GoldShop", Theme::kListWindow);
    popup._list = &ShopList::Build(ui::Place(popup_frame::Content(window), "Items"));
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
    for (const GoldShopData& data : Game::Instance()->Get<Shop>().Catalogue().GoldItems) {
        _shopItems.push_back(
            &GoldShopItem::Template(_list->Append(ShopItemRow::kHeight), data).Initialize());
    }
}

void PopupGoldShop::OpenGemsShop() {
    _popup->GemShop(true);
    ClosePopup(false);  // a switch, so going back and forth does not pile up shops
}

}  // namespace deepvein
