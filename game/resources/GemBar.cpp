/*
 * Puts a gem counter with a shop button on a node of the screen. Template builds the parts and
 * binds the button to OpenShop; Awake fetches the gem component and the popup factory that the
 * other methods use, so it has to run before them.
 */
#include "game/resources/GemBar.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "framework/format/FormateNums.h"
#include "game/core/Game.h"
#include "game/core/Gem.h"
#include "game/kit/ResourceBarTemplate.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

void GemBar::Template(engine::Node& node) {
    ResourceBarTemplate parts = ResourceBarTemplate::Build(node, "icons/gem.svg", Theme::kGem);
    auto& bar = node.AddComponent<GemBar>(*parts.amount);
    // The handler captures the component by reference, so it must not be called after the bar is
    // gone.
    parts.button->Bind([&bar] { bar.OpenShop(); });
}

void GemBar::Awake() {
    _gem = &Game::Instance()->Get<deepvein::Gem>();
    _popup = PopupFactory::Instance();
}

engine::Subscription GemBar::SubscribeUpdates(std::function<void()> refresh) {
    return _gem->UpdateEvent().Subscribe(std::move(refresh));
}

NumberText GemBar::AmountText() const {
    return FormateNums::GetFormateText(_gem->Amount());
}

void GemBar::OpenShop() {
    _popup->GemShop(true);
}

}  // namespace deepvein
