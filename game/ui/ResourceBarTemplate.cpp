/*
 * Dresses a node that already has its size as a resource counter, and hands back the button and
 * amount text for the caller to bind and update.
 */
#include "game/ui/ResourceBarTemplate.h"

#include "engine/scene/Node.h"
#include "game/ui/UiKit.h"

namespace deepvein {

ResourceBarTemplate ResourceBarTemplate::Build(engine::Node& node, const char* iconSprite,
                                               engine::Color amountColor) {
    const engine::Vec2 size = node.GetTransform().size;
    ResourceBarTemplate parts;
    parts.button = &ui::MakeButton(node, Theme::kBar, size.y * 0.5f);
    ui::Icon(node, "Icon", iconSprite, {6, 6, size.y - 12, size.y - 12});
    // On a 200x56 bar the amount spans x 56 to 152, and the plus icon follows at 154.
    engine::Text& amount =
        ui::Label(ui::Place(node, "Amount", {size.y, 0, size.x - size.y * 2 + 8, size.y}), "0",
                  Theme::kNumberSize, amountColor, engine::TextAlignment::Center);
    amount.SetBold(true);
    amount.SetWrap(false);
    ui::Emboss(amount);
    parts.amount = &amount;
    ui::Icon(node, "Plus", "icons/plus.svg", {size.x - size.y + 10, 12, size.y - 24, size.y - 24});
    return parts;
}

}  // namespace deepvein
