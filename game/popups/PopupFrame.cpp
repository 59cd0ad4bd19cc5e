#include "game/popups/PopupFrame.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/popups/PopupBase.h"
#include "game/ui/UiKit.h"

namespace deepvein::popup_frame {

using engine::Node;

Node& Build(Node& root, PopupBase& popup, std::string titleKey, engine::Vec2 windowSize,
            bool closable) {
    root.GetTransform().size = engine::kCanvasSize;
    // The shade blocks presses on what lies below without doing anything itself.
    ui::Panel(root, Theme::kShade, 0.0f);

    Node& window = root.CreateChild("Window");
    window.GetTransform().size = windowSize;
    ui::Panel(window, Theme::kPanel, Theme::kPanelRadius);
    Node& header = ui::Header(window, std::move(titleKey), windowSize.x);
    if (closable) {
        const float side = Theme::kMinTarget + 4.0f;
        const float inset = (Theme::kHeaderHeight - side) * 0.5f;
        engine::Button& close =
            ui::IconButton(header, "CloseBtn", {windowSize.x - side - inset, inset, side, side},
                           "icons/close.svg", Theme::kDanger);
        close.Bind([&popup] { popup.ClosePopup(true); });
    }
    return window;
}

engine::Text& Description(Node& window) {
    const engine::Vec2 size = window.GetTransform().size;
    Node& node =
        ui::Place(window, "Description",
                  {Theme::kMargin, Theme::kHeaderHeight + 16.0f, size.x - 2 * Theme::kMargin,
                   size.y - Theme::kHeaderHeight - kButtonHeight - 56.0f});
    engine::Text& text = ui::Label(node, {}, Theme::kBodySize);
    text.SetWrap(true);
    return text;
}

engine::Rect ButtonSlot(Node& window, int index, int count) {
    const engine::Vec2 size = window.GetTransform().size;
    const float gap = 16.0f;
    const float width = (size.x - 2 * Theme::kMargin - gap * static_cast<float>(count - 1)) /
                        static_cast<float>(count);
    return {Theme::kMargin + static_cast<float>(index) * (width + gap),
            size.y - kButtonHeight - Theme::kMargin, width, kButtonHeight};
}

}  // namespace deepvein::popup_frame
