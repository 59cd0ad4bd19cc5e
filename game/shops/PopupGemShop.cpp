/*
 * Builds the gem shop popup from the shop's catalogue, one row per gem pack, plus a button leading
 * to the gold shop. Template lays everything out with the button in place; Initialize then wires
 * the rows and either keeps the button or hides it and shortens the window. Initialize also stores
 * the factory that the switch needs, so it must run before the button can be used.
 */
#include "game/shops/PopupGemShop.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/shops/GemShopItem.h"
#include "game/shops/Shop.h"
#include "game/shops/ShopItemRow.h"
#include "game/shops/ShopList.h"
#include "game/shops/ShopWindow.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupGemShop::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupGemShop");
    auto& popup = root->AddComponent<PopupGemShop>(clips);
    // Kept as a reference to the Shop's own list: each row stores the address of its pack, and a
    // local copy would leave those pointers dangling once Template returns.
    const auto& packs = Game::Instance()->Get<Shop>().Catalogue().GemItems;
    // The window is sized from the number of packs before the rows are added, so both must come
    // from the same list.
    engine::Node& window =
        popup_frame::Build(*root, popup, "GemShop", ShopWindowSize(packs.size()));
    popup._window = &window;
    ShopList& list = ShopList::Build(ui::Place(popup_frame::Content(window), "Items"));
    for (const GemShopData& data : packs) {
        popup._shopItems.push_back(&GemShopItem::Template(list.Append(ShopItemRow::kHeight), data));
    }
    engine::Button& button = ui::TextButton(popup_frame::ButtonBar(window), "GoldShopBtn",
                                            "GoldShop", Theme::kGold, Theme::kTextOnGold);
    button.Bind([&popup] {
        popup.ClickSound();
        popup.OpenGoldsShop();
    });
    popup._switchBtn = &button.GetNode();
    return root;
}

void PopupGemShop::Initialize(PopupFactory& popup, bool isSwitchBtn) {
    _popup = &popup;
    for (GemShopItem* item : _shopItems) {
        item->Initialize();
    }
    _switchBtn->SetActive(isSwitchBtn);
    if (!isSwitchBtn) {
        // The window ends under the packs instead of around an empty button row. It stays
        // centred, and its children are placed from its top-left corner, so they keep their
        // places inside it.
        _window->GetTransform().size.y -= Theme::kButtonHeight + Theme::kGap;
    }
}

bool PopupGemShop::IsSwitchBtn() const {
    return _switchBtn->ActiveSelf();
}

void PopupGemShop::OpenGoldsShop() {
    _popup->GoldShop();
    ClosePopup(false);
}

}  // namespace deepvein
