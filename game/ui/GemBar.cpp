/*
 * Turns an already placed node into the gem counter. The template supplies the visuals, Awake
 * looks up the gem and the popup factory, and each gem update then rewrites the amount text
 * through Refresh.
 */
#include "game/ui/GemBar.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/format/FormateNums.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/resources/Gem.h"
#include "game/ui/ResourceBarTemplate.h"
#include "game/ui/Theme.h"

namespace deepvein {

void GemBar::Template(engine::Node& node) {
    ResourceBarTemplate parts = ResourceBarTemplate::Build(node, "icons/gem.svg", Theme::kGem);
    auto& bar = node.AddComponent<GemBar>(*parts.amount);
    // The button sits on the same node as the bar that its handler captures by reference.
    parts.button->Bind([&bar] { bar.OpenShop(); });
}

void GemBar::Awake() {
    _gem = &Game::Instance()->Gem();
    _popup = PopupFactory::Instance();
}

void GemBar::OnEnable() {
    // Uses `_gem`, so Awake must have run first.
    updateSubscription_ = _gem->UpdateEvent().Subscribe([this] { Refresh(); });
}

void GemBar::Refresh() {
    _amount->SetValue(FormateNums::GetFormate(_gem->Amount()));
}

// With the switch button over to the gold shop.
void GemBar::OpenShop() {
    _popup->GemShop(true);
}

}  // namespace deepvein
