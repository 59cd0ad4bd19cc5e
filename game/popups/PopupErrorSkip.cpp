/*
 * Builds an error window with two ways out, the header's close button and Ok, both ending in
 * ClosePopup(true). Initialize fills the text widget that Template stored.
 */
#include "game/popups/PopupErrorSkip.h"

#include "engine/ui/Text.h"
#include "game/kit/UiKit.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupErrorSkip::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupErrorSkip");
    auto& popup = root->AddComponent<PopupErrorSkip>(clips);
    // Leaving the last argument at its default keeps the header's close button.
    engine::Node& window = popup_frame::Build(*root, popup, "Error", Theme::kSmallWindow);
    popup._description = &popup_frame::Description(window);
    ui::TextButton(popup_frame::ButtonBar(window), "OkBtn", "Ok", Theme::kGold, Theme::kTextOnGold)
        .Bind([&popup] { popup.Confirmated(); });
    return root;
}

void PopupErrorSkip::Initialize(std::string description) {
    _description->SetValue(std::move(description));
}

}  // namespace deepvein
