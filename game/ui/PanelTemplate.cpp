/*
 * Builds a titled panel that fills its holder: background, header with icon and close button, and
 * an empty "Content" area. Every rectangle derives from the holder's size, so that must be set
 * beforehand.
 */
#include "game/ui/PanelTemplate.h"

#include "engine/scene/Node.h"
#include "game/ui/UiKit.h"

namespace deepvein {

engine::Node& PanelTemplate::Build(engine::Node& holder, std::string name, std::string titleKey,
                                   std::string iconSprite) {
    const engine::Vec2 size = holder.GetTransform().size;
    engine::Node& panel = ui::Fill(holder, std::move(name));
    ui::Panel(panel, Theme::kPanel, Theme::kPanelRadius);

    engine::Node& header = ui::Header(panel, std::move(titleKey), size.x);
    ui::Icon(header, "Icon", std::move(iconSprite), {14, 8, 48, 48});
    // Gives 52, centred in the 64-high header by an inset of 6.
    const float side = Theme::kMinTarget + 4.0f;
    const float inset = (Theme::kHeaderHeight - side) * 0.5f;
    ui::IconButton(header, "CloseBtn", {size.x - side - inset, inset, side, side},
                   "icons/close.svg", Theme::kDanger);

    // Starts 8 below the header and ends 12 above the panel's bottom edge.
    ui::Place(panel, "Content",
              {12, Theme::kHeaderHeight + 8, size.x - 24, size.y - Theme::kHeaderHeight - 20});
    panel.SetActive(false);
    return panel;
}

}  // namespace deepvein
