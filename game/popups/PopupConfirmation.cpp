/*
 * Builds the yes/no window and reports a "yes" to whoever asked. Template wires both buttons to
 * the popup component and leaves the text empty; Initialize then supplies the asker and the
 * question, writing through the text pointer that Template stored.
 */
#include "game/popups/PopupConfirmation.h"

#include "engine/ui/Text.h"
#include "framework/interfaces/IConfirmation.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupConfirmation::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupConfirmation");
    auto& popup = root->AddComponent<PopupConfirmation>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, "Confirmation", Theme::kSmallWindow);
    popup._description = &popup_frame::Description(window);
    const auto [no, yes] =
        ui::Row(popup_frame::ButtonBar(window), {.gap = Theme::kGap}, {ui::Flex(), ui::Flex()});
    ui::TextButton(no, "NoBtn", "No", Theme::kBlueButton, Theme::kText).Bind([&popup] {
        popup.ClosePopup(true);
    });
    ui::TextButton(yes, "YesBtn", "Yes", Theme::kGold, Theme::kTextOnGold).Bind([&popup] {
        popup.Confirmated();
    });
    return root;
}

void PopupConfirmation::Initialize(IConfirmation* confirmation, std::string description) {
    _confirmation = confirmation;
    _description->SetValue(std::move(description));
}

// With no asker, whether none was given or it was already used, the press does nothing: no call,
// no sound and no close.
void PopupConfirmation::Confirmated() {
    // Once only: a second press in the same frame, before the popup is gone, must not ask again.
    if (IConfirmation* confirmation = std::exchange(_confirmation, nullptr)) {
        // The call comes through the local pointer, as the member is already null, and before the
        // close, while this popup still stands.
        confirmation->Confirmated();
        ClosePopup(true);
    }
}

}  // namespace deepvein
