/*
 * Stamps every draw command with the state of the node being visited: its opacity, clip and owner
 * and, unless the command stays upright, its pivot and rotation. Enter sets that state and has to
 * run before a widget adds anything, because the other methods read it. AddText takes a laid-out
 * block from the cache, converts its size to canvas units and goes through Add like any other
 * shape.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextSource.h"
#include "engine/scene/Node.h"

namespace deepvein::engine {

void DrawContext::Enter(const Node& node, const Node::WorldPlacement& placement, float alpha,
                        const std::optional<Rect>& clip) {
    _node = &node;
    _source = nullptr;
    // Dropped so that the first command of the new node fetches that node's life instead of
    // carrying the previous one's.
    _life.reset();
    _placement = placement;
    _alpha = alpha;
    _clip = clip;
}

DrawCommand& DrawContext::AddUpright(DrawKind kind, const Rect& rect, const Color& color) {
    DrawCommand& command = _list->Add(kind);
    command.rect = rect;
    command.color = color;
    command.alpha = _alpha;
    command.clip = _clip;
    if (_life.expired()) {
        _life = _node->Life();
    }
    command.node = _node;
    command.source = _source;
    command.life = _life;
    return command;
}

DrawCommand& DrawContext::Add(DrawKind kind, const Rect& rect, const Color& color) {
    DrawCommand& command = AddUpright(kind, rect, color);
    command.pivot = _placement.position;
    command.rotation = _node->GetTransform().rotation;
    return command;
}

void DrawContext::SetTextInput(InputField& field) {
    _textInput = Ref<InputField>(field, *_node);
}

float DrawContext::TextWidth(const TextSource& style, std::string_view text) {
    const float pixelScale = PixelScale();
    const FontSpec font{style.Bold(), static_cast<int>(std::lround(style.FontSize() * pixelScale))};
    // A pixel scale of 0 gives a font size of 0 and returns here, so the division below never
    // meets it.
    if (font.pixelSize <= 0 || text.empty()) {
        return 0.0f;
    }
    return static_cast<float>(_texts.Measure().Width(text, font)) / pixelScale;
}

void DrawContext::AddText(const TextSource& text) {
    const Vec2 scale = NodeScale();
    if (scale.x <= 0.0f || scale.y <= 0.0f) {
        return;
    }
    const float pixelScale = PixelScale();
    // Laid out at the unscaled size, so a pulsing button does not re-wrap its label.
    const float padding = std::min(text.Padding(), _placement.rect.width / scale.x * 0.5f);
    // A 200 wide rectangle at scale 2 with padding 10 leaves a box 80 wide; the cap on padding
    // keeps the width from going negative.
    const Vec2 box{_placement.rect.width / scale.x - 2 * padding, _placement.rect.height / scale.y};
    const std::shared_ptr<const TextBlock>& block = _texts.Get(text, box, pixelScale);
    if (!block) {
        return;
    }
    // The block is measured in window pixels: 90 of them at scale 2 and pixel scale 1.5 cover 120
    // canvas pixels. In an inner width of 160, centring then shifts x by 20 and right alignment by
    // 40.
    const float toCanvasX = scale.x / pixelScale;
    const float toCanvasY = scale.y / pixelScale;
    const float width = static_cast<float>(block->width) * toCanvasX;
    const float height = static_cast<float>(block->height) * toCanvasY;
    const float inner = box.x * scale.x;
    float x = _placement.rect.x + padding * scale.x;
    if (block->alignment == TextAlignment::Center) {
        x += (inner - width) * 0.5f;
    } else if (block->alignment == TextAlignment::Right) {
        x += inner - width;
    }
    const float y = _placement.rect.y + (_placement.rect.height - height) * 0.5f;
    DrawCommand& command = Add(DrawKind::Text, {x, y, width, height}, text.GetColor());
    // The list leaves an old block in a reused text command, so this has to be set.
    command.text = block;
    command.scale = scale;
    command.box = box;
}

}  // namespace deepvein::engine
