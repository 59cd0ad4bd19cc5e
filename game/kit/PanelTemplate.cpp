/*
 * Assembles a window inside the holder: the background, a header carrying the icon and close
 * button, and the Content area beneath it. The panel node itself is returned, with Content as a
 * named node for the feature to fill.
 */
#include "game/kit/PanelTemplate.h"

#include "engine/scene/Node.h"
#include "game/kit/UiKit.h"

namespace deepvein {

engine::Node& PanelTemplate::Build(engine::Node& holder, std::string name, std::string titleKey,
                                   std::string iconSprite) {
    engine::Node& panel = ui::Place(holder, std::move(name));
    ui::Panel(panel, Theme::kPanel, Theme::kPanelRadius);

    engine::Node& header = ui::Header(panel, std::move(titleKey));
    ui::Icon(ui::Box(header)
                 .Inset({Theme::kHeaderIconInset, 0.0f})
                 .Anchor({Theme::kHeaderIconSide, Theme::kHeaderIconSide}, ui::Align::kLeft),
             "Icon", std::move(iconSprite));
    ui::CloseButton(header);

    ui::Place(ui::UnderHeader(panel, {Theme::kPanelPadding, Theme::kStackGap, Theme::kPanelPadding,
                                      Theme::kPanelPadding}),
              "Content");
    // Whoever opens the panel has to activate it.
    panel.SetActive(false);
    return panel;
}

}  // namespace deepvein
