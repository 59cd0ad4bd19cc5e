/*
 * Opens the session-lost popup when the authenticator reports a lost session.
 */
#include "game/session/SessionWatcher.h"

#include "engine/scene/Node.h"
#include "framework/auth/IAuthificator.h"
#include "game/popups/PopupFactory.h"
#include "game/session/PopupSessionLost.h"

namespace deepvein {

void SessionWatcher::Initialize(IAuthificator& auth) {
    _lost = auth.SessionLostEvent().Subscribe([this] { OnSessionLost(); });
}

void SessionWatcher::OnSessionLost() {
    PopupFactory* popup = PopupFactory::Instance();
    if (popup == nullptr) {
        return;
    }
    // Repeated events while the popup is up stop here. The name must stay the one
    // PopupSessionLost::Template gives its root node.
    const engine::Node* open = popup->GetNode().Find("PopupSessionLost");
    if (open != nullptr && !open->IsDestroyed()) {
        return;
    }
    popup->Open<PopupSessionLost>().Initialize();
}

}  // namespace deepvein
