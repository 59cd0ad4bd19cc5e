#pragma once

#include <optional>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextBlockCache.h"
#include "engine/render/TextMeasure.h"

namespace deepvein::engine {

class Drawable;
class InputField;
class Node;
class Scene;

// Turns the active scene into a frame's draw list: nodes in tree order (a node, then its
// children, later siblings on top), each running drawable widget adding its own commands; a
// node's widgets outside the clip it is under draw nothing, a node that clips its children
// brackets them in a clip, opacity multiplies down the tree and an inactive or fully transparent
// node draws nothing, nor do its children. Texts are laid out with the measure it is given, and
// kept laid out between frames while they do not change.
class DrawListBuilder {
public:
    explicit DrawListBuilder(TextMeasure& measure);
    DrawListBuilder(const DrawListBuilder&) = delete;
    DrawListBuilder& operator=(const DrawListBuilder&) = delete;

    // `scale`: window pixels per canvas pixel, what texts are laid out (and measured) at.
    void Build(Scene& scene, float scale, DrawList& list);

    // The focused input field of the last frame built, if it was on screen (typed text goes to it).
    InputField* TextInput() const { return _context._textInput.Get(); }
    const TextBlockCache& Texts() const { return _texts; }

private:
    struct Over {
        Drawable* drawable = nullptr;
        const Component* source = nullptr;
    };

    // `parent`: the parent's rectangle and scale on the canvas (its place is not needed).
    void Visit(Node& node, const Node::WorldPlacement& parent, float parentAlpha,
               const std::optional<Rect>& clip);
    void Clip(DrawKind kind, const Node& node, const Rect& rect, const std::optional<Rect>& clip);

    TextBlockCache _texts;
    DrawContext _context;
    std::vector<Over> _over;  // the drawables of the nodes being visited, to draw over children
};

}  // namespace deepvein::engine
