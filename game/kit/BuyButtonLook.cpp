#include "game/kit/BuyButtonLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace deepvein {

void BuyButtonLook::Apply(bool affordable, engine::Image& face, engine::Image& icon,
                          engine::Text& first, engine::Text& second) const {
    const engine::Color faceColor = affordable ? availableColor : unavailableColor;
    const engine::Color textColor = affordable ? availableText : unavailableText;
    face.SetColor(faceColor);
    // The icon keeps its own colours and only dims with the face.
    icon.SetColor(affordable ? engine::Color::White() : unavailableColor);
    first.SetColor(textColor);
    second.SetColor(textColor);
}

}  // namespace deepvein
