/*
 * Builds a small window with a localized text and one button, whose press plays the click sound
 * and then asks the platform to quit. Both the language and the platform come from
 * Game::Instance(), so the game must exist before Template is called.
 */
#include "game/startup/PopupAlreadyRunning.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedText.h"
#include "game/core/Game.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupAlreadyRunning::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupAlreadyRunning");
    auto& popup = root->AddComponent<PopupAlreadyRunning>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, "AlreadyRunning", Theme::kSmallWindow, false);
    popup_frame::Description(window).GetNode().AddComponent<LocalizedText>(Game::Instance()->Lang(),
                                                                           "AlreadyRunningText");
    // The handler keeps a reference to the component on the root node, so the button must not
    // outlive that node.
    ui::TextButton(popup_frame::ButtonBar(window), "QuitBtn", "Quit", Theme::kGold,
                   Theme::kTextOnGold)
        .Bind([&popup] {
            popup.ClickSound();
            popup.Quit();
        });
    return root;
}

void PopupAlreadyRunning::Quit() {
    Game::Instance()->Platform().RequestQuit();
}

}  // namespace deepvein
