/*
 * Shows a connection failure with a single button that asks the server to reconnect. The header
 * has no close button, so that button is the window's only way out.
 */
#include "game/popups/PopupServerConnectionError.h"

#include "engine/ui/Text.h"
#include "framework/server/Server.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupServerConnectionError::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupServerConnectionError");
    auto& popup = root->AddComponent<PopupServerConnectionError>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, "Connection", Theme::kSmallWindow, false);
    popup._description = &popup_frame::Description(window);
    ui::TextButton(popup_frame::ButtonBar(window), "ReconnectBtn", "Reconnect", Theme::kGold,
                   Theme::kTextOnGold)
        .Bind([&popup] { popup.Reconnect(); });
    return root;
}

void PopupServerConnectionError::Initialize(std::string description) {
    _description->SetValue(std::move(description));
}

// Needs the Game instance to exist. The popup closes right after the request without looking at an
// outcome, so a further failure has to be shown by a new popup.
void PopupServerConnectionError::Reconnect() {
    Game::Instance()->Server().Reconnect();
    ClosePopup(true);
}

}  // namespace deepvein
