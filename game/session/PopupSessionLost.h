#pragma once

// The sign-in of this run's account could not be renewed (another device signed it out, or it
// expired). The progress is kept on this device and saved once that account signs in again; the
// player signs in again here, or signs out leaving the progress unsaved after confirming. It
// closes itself when the account is back.

#include <memory>

#include "engine/events/Subscription.h"
#include "engine/scene/Node.h"
#include "framework/interfaces/IConfirmation.h"
#include "game/popups/PopupBase.h"

namespace deepvein {

class PopupSessionLost : public PopupBase, public IConfirmation {
public:
    static std::unique_ptr<engine::Node> Template(const UiClips& clips);

    using PopupBase::PopupBase;

    void Initialize();
    // Bound to the two buttons.
    void SignInAgain();
    void SignOut();

    // Called by the sign-out confirmation.
    void Confirmated() override;

private:
    engine::Subscription _signedIn;
};

}  // namespace deepvein
