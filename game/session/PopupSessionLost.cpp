#include "game/session/PopupSessionLost.h"

#include "framework/auth/IAuthificator.h"
#include "framework/cloud/FirebaseSync.h"
#include "framework/localization/Localization.h"
#include "game/core/Game.h"
#include "game/popups/PopupFactory.h"
#include "game/popups/PopupFrame.h"
#include "game/ui/UiKit.h"

namespace deepvein {
namespace {

constexpr engine::Vec2 kWindow{460.0f, 420.0f};

}  // namespace

std::unique_ptr<engine::Node> PopupSessionLost::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupSessionLost");
    auto& popup = root->AddComponent<PopupSessionLost>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "SessionLost", kWindow, false);
    engine::Node& text =
        ui::Place(window, "Description",
                  {Theme::kMargin, Theme::kHeaderHeight + 16, kWindow.x - 2 * Theme::kMargin,
                   kWindow.y - Theme::kHeaderHeight - popup_frame::kButtonHeight - 56});
    ui::LocalizedLabel(text, "SessionLostText", Theme::kBodySize).SetWrap(true);
    ui::TextButton(window, "SignOutBtn", popup_frame::ButtonSlot(window, 0, 2), "SignOut",
                   Theme::kDanger, Theme::kText)
        .Bind([&popup] {
            popup.ClickSound();
            popup.SignOut();
        });
    ui::TextButton(window, "SignInBtn", popup_frame::ButtonSlot(window, 1, 2), "SignIn",
                   Theme::kGold, Theme::kTextOnGold)
        .Bind([&popup] {
            popup.ClickSound();
            popup.SignInAgain();
        });
    return root;
}

void PopupSessionLost::Initialize() {
    // The same account back carries on here; another one reloads the scene, this popup with it.
    _signedIn = Game::Instance()->Auth().AuthEvent().Subscribe([this] { ClosePopup(false); });
}

void PopupSessionLost::SignInAgain() {
    Game::Instance()->Auth().SignInAgain();
}

void PopupSessionLost::SignOut() {
    PopupFactory::Instance()->Confirmation(
        this, Game::Instance()->Lang().GetLocalized("SignOutUnsaved?"));
}

void PopupSessionLost::Confirmated() {
    Game::Instance()->Sync().SignOutWithoutSave();
}

}  // namespace deepvein
