/*
 * Builds a list-sized window under the node name and title key the caller chooses, with an empty
 * "Content" node in its body.
 */
#include "game/popups/PopupEmpty.h"

#include "game/popups/PopupFrame.h"
#include "game/ui/UiKit.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupEmpty::Template(std::string name, std::string titleKey,
                                                   const UiClips& clips) {
    auto root = std::make_unique<engine::Node>(std::move(name));
    auto& popup = root->AddComponent<PopupEmpty>(clips);
    engine::Node& window =
        popup_frame::Build(*root, popup, std::move(titleKey), Theme::kListWindow);
    ui::Place(ui::WindowBody(window), "Content");
    return root;
}

}  // namespace deepvein
