#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class GoldShopItem;
class PopupFactory;

// The gold shop, opened from the gold counter: every gold pack, and a switch to the gem shop.
class PopupGoldShop : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(PopupFactory& popup);
    // Bound to the switch button: this shop gives way to the gem shop.
    void OpenGemsShop();

    const std::vector<GoldShopItem*>& ShopItems() const { return _shopItems; }

private:
    std::vector<GoldShopItem*> _shopItems;
    PopupFactory* _popup = nullptr;
};

}  // namespace deepvein
