/*
 * Shows why the start-up stopped and offers quitting and, if given, one way on. Template builds
 * both buttons and keeps the second one with its label, because Initialize changes them for each
 * failure. A press clicks and then runs the stored callback; closing is left to that callback.
 */
#include "game/popups/PopupStartFailure.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedText.h"
#include "game/popups/PopupFrame.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupStartFailure::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupStartFailure");
    auto& popup = root->AddComponent<PopupStartFailure>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Error", Theme::kSmallWindow, false);
    popup._description = &popup_frame::Description(window);
    const auto [quit, action] =
        ui::Row(popup_frame::ButtonBar(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(quit, "QuitBtn", "Quit", Theme::kBlueButton, Theme::kText).Bind([&popup] {
        popup.Quit();
    });
    popup._actionButton =
        &ui::TextButton(action, "ActionBtn", "TryAgain", Theme::kGold, Theme::kTextOnGold);
    popup._actionButton->Bind([&popup] { popup.Act(); });
    // This relies on the text button having a child named "Label" that carries a LocalizedText;
    // Initialize uses the pointer without a check.
    popup._actionLabel =
        popup._actionButton->GetNode().Find("Label")->GetComponent<LocalizedText>();
    return root;
}

void PopupStartFailure::Initialize(std::string description, std::string actionKey,
                                   std::function<void()> action, std::function<void()> quit) {
    _description->SetValue(std::move(description));
    _actionLabel->SetKey(std::move(actionKey));
    // Must come before the move below: a moved-from std::function no longer tells whether an
    // action was given.
    _actionButton->GetNode().SetActive(static_cast<bool>(action));
    _action = std::move(action);
    _quit = std::move(quit);
}

void PopupStartFailure::Act() {
    ClickSound();
    // Taken out first: the call may close this popup, and a second press in the same frame
    // must not start the way on twice.
    if (auto action = std::exchange(_action, nullptr)) {
        action();
    }
}

// Works as Act does: the callback is taken out before it runs, so a second press still clicks but
// calls nothing.
void PopupStartFailure::Quit() {
    ClickSound();
    if (auto quit = std::exchange(_quit, nullptr)) {
        quit();
    }
}

}  // namespace deepvein
