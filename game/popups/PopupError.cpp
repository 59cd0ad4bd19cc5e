/*
 * Builds an error window with no button at all, so nothing in it leads to ClosePopup; Initialize
 * fills the text widget that Template stored.
 */
#include "game/popups/PopupError.h"

#include "engine/ui/Text.h"
#include "game/kit/Theme.h"
#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupError::Template(const UiClips& clips) {
    auto root = std::make_unique<engine::Node>("PopupError");
    auto& popup = root->AddComponent<PopupError>(clips);
    // The final false leaves out the header's close button.
    engine::Node& window = popup_frame::Build(*root, popup, "Error", Theme::kSmallWindow, false);
    popup._description = &popup_frame::Description(window);
    return root;
}

void PopupError::Initialize(std::string description) {
    _description->SetValue(std::move(description));
}

}  // namespace deepvein
