#include "game/popups/PopupEmpty.h"

#include "game/popups/PopupFrame.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupEmpty::Template(std::string name, std::string titleKey,
                                                   const UiClips& clips) {
    auto root = std::make_unique<engine::Node>(std::move(name));
    auto& popup = root->AddComponent<PopupEmpty>(clips);
    engine::Node& window = popup_frame::Build(*root, popup, std::move(titleKey), {480.0f, 640.0f});
    window.CreateChild("Content");
    return root;
}

}  // namespace deepvein
