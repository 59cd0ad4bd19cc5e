/*
 * Shows an update notice whose one button opens a URL through the platform and then asks the game
 * to quit. There is no close button, and nothing here closes the popup.
 */
#include "game/popups/PopupUpdateGame.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupUpdateGame::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupUpdateGame");
    auto& popup = root->AddComponent<PopupUpdateGame>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, "UpdateGame", Theme::kSmallWindow, false);
    popup._description = &popup_frame::Description(window);
    ui::TextButton(popup_frame::ButtonBar(window), "UpdateBtn", "Update", Theme::kGold,
                   Theme::kTextOnGold)
        .Bind([&popup] { popup.UpdateGame(); });
    return root;
}

void PopupUpdateGame::Initialize(std::string description) {
    _description->SetValue(std::move(description));
}

// Needs the Game instance to exist. The URL is opened before quitting is requested, while the game
// is still running normally.
void PopupUpdateGame::UpdateGame() {
    engine::Platform& platform = Game::Instance()->Platform();
    platform.OpenUrl(_url);
    platform.RequestQuit();
}

}  // namespace deepvein
