#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextBlockCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace deepvein::engine {

class InputField;
class TextSource;

// What a drawable widget draws through: the node being drawn (its canvas rectangle, scale and
// opacity) and the frame's draw list its commands go to, each marked with the node and widget.
class DrawContext {
public:
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    const Node& GetNode() const { return *_node; }
    const Rect& NodeRect() const { return _placement.rect; }
    Vec2 NodeScale() const { return _placement.scale; }
    // The node's opacity with its ancestors'.
    float Alpha() const { return _alpha; }
    // Window pixels per canvas pixel the frame is drawn at.
    float PixelScale() const { return _list->PixelScale(); }

    // A command placed as the node is, turned with it about its pivot, drawn at its opacity.
    DrawCommand& Add(DrawKind kind, const Rect& rect, const Color& color);
    // The same, staying upright whatever the node's rotation.
    DrawCommand& AddUpright(DrawKind kind, const Rect& rect, const Color& color);
    // The text laid out and placed in the node's rectangle as the widget aligns it (centred
    // vertically); nothing for a text that shows nothing.
    void AddText(const TextSource& text);
    // The width of one line of `text` in canvas pixels, in the font `style` is drawn in.
    float TextWidth(const TextSource& style, std::string_view text);
    // The input field typed text goes to: the focused field on screen, which is the node being
    // drawn.
    void SetTextInput(InputField& field);

private:
    friend class DrawListBuilder;

    explicit DrawContext(TextBlockCache& texts) : _texts(texts) {}
    void Enter(const Node& node, const Node::WorldPlacement& placement, float alpha,
               const std::optional<Rect>& clip);

    DrawList* _list = nullptr;
    TextBlockCache& _texts;
    const Node* _node = nullptr;
    const Component* _source = nullptr;
    std::weak_ptr<const void> _life;  // the node's, taken when it first adds a command
    Node::WorldPlacement _placement;
    float _alpha = 1.0f;
    std::optional<Rect> _clip;
    Ref<InputField> _textInput;
};

}  // namespace deepvein::engine
