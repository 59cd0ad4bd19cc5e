/*
 * Builds the popup layer's root at canvas size; the factory is added first because the PopupCanvas
 * component keeps a pointer to it for Initialize.
 */
#include "game/popups/PopupCanvas.h"

#include "engine/scene/Scene.h"
#include "game/popups/PopupFactory.h"

namespace deepvein {

std::unique_ptr<engine::Node> PopupCanvas::Template(PopupTemplates templates) {
    auto root = std::make_unique<engine::Node>("PopupCanvas");
    root->GetTransform().size = engine::kCanvasSize;
    auto& factory = root->AddComponent<PopupFactory>(std::move(templates));
    root->AddComponent<PopupCanvas>(factory);
    return root;
}

PopupFactory& PopupCanvas::Initialize() {
    return _popup->Initialize();
}

}  // namespace deepvein
