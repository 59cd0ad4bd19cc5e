/*
 * Puts a gold counter on a node of the screen, with a button that opens the gold shop. Template
 * hands the amount text to the new component; Awake then sets the pointers that the subscription,
 * the amount and the shop call go through, so it must come first.
 */
#include "game/resources/GoldBar.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/format/FormateBigNums.h"
#include "game/core/Game.h"
#include "game/core/Gold.h"
#include "game/kit/ResourceBarTemplate.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void GoldBar::Template(engine::Node& node) {
    ResourceBarTemplate parts =
        ResourceBarTemplate::Build(node, "icons/gold.svg", Theme::kGoldLight);
    auto& bar = node.AddComponent<GoldBar>(*parts.amount);
    parts.button->Bind([&bar] { bar.OpenShop(); });
}

void GoldBar::Awake() {
    _gold = &Game::Instance()->Get<deepvein::Gold>();
    _popup = PopupFactory::Instance();
}

engine::Subscription GoldBar::SubscribeUpdates(std::function<void()> refresh) {
    return _gold->UpdateEvent().Subscribe(std::move(refresh));
}

NumberText GoldBar::AmountText() const {
    // Gold is a BigValue, so it needs the big-number formatter.
    return FormateBigNums::GetFormateText(_gold->Amount());
}

void GoldBar::OpenShop() {
    _popup->GoldShop();
}

}  // namespace deepvein
