// The commands an image adds to the frame's draw list.
#include "engine/render/DrawContext.h"
#include "engine/ui/Image.h"

namespace deepvein::engine {

void Image::Draw(DrawContext& context) {
    if (_color.a * context.Alpha() <= 0.0f) {
        return;
    }
    // With FillMethod::None the amount does not matter to this test, so even 0 goes on to draw.
    const bool whole = _fillMethod == FillMethod::None || _fillAmount >= 1.0f;
    if (!whole && _fillAmount <= 0.0f) {
        return;  // filled to nothing
    }
    // A radius of 8 canvas pixels on a node scaled by 1.5 becomes 12.
    const float radius = _cornerRadius > 0.0f ? _cornerRadius * context.NodeScale().x : 0.0f;
    // This command is given no fill, so a plain image that is partly filled goes on to a
    // square-cornered Rect.
    if (_sprite.empty() && whole && radius > 0.0f) {
        context.Add(DrawKind::RoundedRect, context.NodeRect(), _color).radius = radius;
        return;
    }
    DrawCommand& command = context.Add(_sprite.empty() ? DrawKind::Rect : DrawKind::Sprite,
                                       context.NodeRect(), _color);
    command.fill = _fillMethod;
    command.amount = _fillAmount;
    if (!_sprite.empty()) {
        command.sprite = _sprite;
        command.radius = radius;
    }
}

}  // namespace deepvein::engine
