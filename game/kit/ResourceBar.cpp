/*
 * While enabled, a bar stays subscribed, and each update rewrites its amount label.
 */
#include "game/kit/ResourceBar.h"

#include "engine/ui/Text.h"

namespace deepvein {

void ResourceBar::OnEnable() {
    _updateSubscription = SubscribeUpdates([this] { Refresh(); });
}

void ResourceBar::Refresh() {
    _amount->SetValue(AmountText());
}

}  // namespace deepvein
