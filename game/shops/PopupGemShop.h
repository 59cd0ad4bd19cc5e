#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class GemShopItem;
class PopupFactory;

// The gem shop: every gem pack, and, when opened from the gem counter or the gold shop, a switch
// to the gold shop. A refused gem payment opens it without the switch.
class PopupGemShop : public PopupBase {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize(PopupFactory& popup, bool isSwitchBtn);
    // Bound to the switch button: this shop gives way to the gold shop.
    void OpenGoldsShop();

    const std::vector<GemShopItem*>& ShopItems() const { return _shopItems; }
    bool IsSwitchBtn() const;

private:
    engine::Node* _window = nullptr;
    engine::Node* _switchBtn = nullptr;
    std::vector<GemShopItem*> _shopItems;
    PopupFactory* _popup = nullptr;
};

}  // namespace deepvein
