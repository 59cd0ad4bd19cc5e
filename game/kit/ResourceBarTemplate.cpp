/*
 * Dresses an existing node as a counter and returns its button and amount label. The node's height
 * drives the proportions, so it must have its final size before Build runs.
 */
#include "game/kit/ResourceBarTemplate.h"

#include "engine/scene/Node.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {

ResourceBarTemplate ResourceBarTemplate::Build(engine::Node& node, const char* iconSprite,
                                               engine::Color amountColor) {
    const float height = node.GetTransform().size.y;
    ResourceBarTemplate parts;
    // A radius of half the height makes the ends full semicircles.
    parts.button = &ui::MakeButton(node, Theme::kBar, height * 0.5f);
    // The icon and the plus are squares at the pill's round ends.
    const auto [icon, amountBox, plus] =
        ui::Row(node, {}, {ui::Fixed(height), ui::Flex(), ui::Fixed(height)});
    ui::Icon(icon.Inset(Theme::kResourceIconInset), "Icon", iconSprite);
    // The zero stands until the owner sets a value. With a node 240 by 64, the icon and plus take
    // 64 each and the amount gets the remaining 112.
    engine::Text& amount = ui::Label(ui::Place(amountBox, "Amount"), "0", Theme::kNumberSize,
                                     amountColor, engine::TextAlignment::Center);
    amount.SetBold(true);
    amount.SetWrap(false);
    ui::Emboss(amount);
    parts.amount = &amount;
    ui::Icon(plus.Inset(Theme::kResourcePlusInset), "Plus", "icons/plus.svg");
    return parts;
}

}  // namespace deepvein
