/*
 * Builds the window shown when the account's sign-in is lost and routes its two buttons. Signing
 * in again goes to the authenticator, whose event then closes the popup; signing out passes
 * through a confirmation that calls back into Confirmated.
 */
#include "game/session/PopupSessionLost.h"

#include "engine/ui/Text.h"
#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedText.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {
namespace {

// A small window with room for a longer message.
constexpr engine::Vec2 kWindow{Theme::kSmallWindow.x, Theme::kSmallWindow.y + 60.0f};

}  // namespace

std::unique_ptr<engine::Node> PopupSessionLost::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSessionLost");
    auto& popup = root->AddComponent<PopupSessionLost>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "SessionLost", kWindow, false);
    // The text is attached by key, not set as a string here.
    popup_frame::Description(window).GetNode().AddComponent<LocalizedText>(Game::Instance()->Lang(),
                                                                           "SessionLostText");
    const auto [signOut, signIn] =
        ui::Row(popup_frame::ButtonBar(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(signOut, "SignOutBtn", "SignOut", Theme::kDanger, Theme::kText).Bind([&popup] {
        popup.ClickSound();
        popup.SignOut();
    });
    ui::TextButton(signIn, "SignInBtn", "SignIn", Theme::kGold, Theme::kTextOnGold).Bind([&popup] {
        popup.ClickSound();
        popup.SignInAgain();
    });
    return root;
}

// Call this once the popup exists: until the subscription is made, a renewed sign-in does not
// close the window.
void PopupSessionLost::Initialize() {
    // The same account back carries on here; another one reloads the scene, this popup with it.
    _signedIn = Game::Instance()->Auth().AuthEvent().Subscribe([this] { ClosePopup(false); });
}

void PopupSessionLost::SignInAgain() {
    Game::Instance()->Auth().SignInAgain();
}

// Nothing is signed out yet. The popup hands itself over as the receiver of the answer, and the
// sign-out waits in Confirmated.
void PopupSessionLost::SignOut() {
    PopupFactory::Instance()->Confirmation(
        this, Game::Instance()->Lang().GetLocalized("SignOutUnsaved?"));
}

// Skips the save, unlike the settings' sign-out, because this account's sign-in is gone.
void PopupSessionLost::Confirmated() {
    Game::Instance()->Sync().SignOutWithoutSave();
}

}  // namespace deepvein
