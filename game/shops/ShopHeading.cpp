/*
 * Places a named node with a bold, one-line, left-aligned label in the header style and returns
 * the DescriptionItem wrapped around that label, whose text is still empty.
 */
#include "game/shops/ShopHeading.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/kit/DescriptionItem.h"
#include "game/kit/Theme.h"
#include "game/kit/UiKit.h"

namespace deepvein {

DescriptionItem& ShopHeading::Build(ui::Box place, std::string name) {
    engine::Node& node = ui::Place(place, std::move(name));
    engine::Text& text =
        ui::Label(node, {}, Theme::kHeaderSize, Theme::kGoldLight, engine::TextAlignment::Left);
    text.SetBold(true);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    ui::Emboss(text);
    return node.AddComponent<DescriptionItem>(text);
}

}  // namespace deepvein
