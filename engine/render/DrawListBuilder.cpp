/*
 * Walks the scene depth first and writes its commands into the caller's list through one shared
 * context. Visit derives a node's placement, opacity and clip from its parent's, lets its widgets
 * draw, recurses into the children, then gives the same widgets their DrawOver pass. The list of
 * those widgets works as a stack shared by the whole recursion, so each visit cuts it back to the
 * length it found.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"

namespace deepvein::engine {

DrawListBuilder::DrawListBuilder(TextMeasure& measure) : _texts(measure), _context(_texts) {}

void DrawListBuilder::Build(Scene& scene, float scale, DrawList& list) {
    list.Clear();
    list.SetPixelScale(scale);
    _context._list = &list;
    // A field that is not drawn this frame must not stay the target of typed text.
    _context._textInput.Reset();
    const Node& root = scene.Root();
    const Node::WorldPlacement canvas{root.WorldPosition(), root.WorldScale(), root.WorldRect()};
    // The walk starts below the root, so the root's own widgets and opacity play no part.
    for (const auto& top : root.Children()) {
        Visit(*top, canvas, 1.0f, std::nullopt);
    }
    _texts.EndFrame();
}

void DrawListBuilder::Visit(Node& node, const Node::WorldPlacement& parent, float parentAlpha,
                            const std::optional<Rect>& clip) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    const float alpha = parentAlpha * node.Alpha();
    if (alpha <= 0.0f) {
        return;
    }
    const Node::WorldPlacement placement = node.PlaceIn(parent.rect, parent.scale);
    const Rect& rect = placement.rect;
    // Skips only this node's widgets: its children are still visited, since they may lie inside
    // the clip when their parent does not.
    const bool seen = !clip || Intersect(rect, *clip).has_value();
    const std::size_t first = _over.size();
    if (seen) {
        bool entered = false;
        for (const auto& component : node.Components()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            auto* drawable = dynamic_cast<Drawable*>(component.get());
            if (drawable == nullptr) {
                continue;
            }
            if (!entered) {
                _context.Enter(node, placement, alpha, clip);
                entered = true;
            }
            _context._source = component.get();
            drawable->Draw(_context);
            _over.push_back({drawable, component.get()});
        }
    }
    if (node.ChildCount() > 0) {
        std::optional<Rect> inner = clip;
        if (node.ClipsChildren()) {
            // Nested clips only shrink: a clip spanning x 0 to 100 and a node spanning 80 to 140
            // leave 80 to 100 for the children.
            inner = clip ? Intersect(*clip, rect) : std::optional<Rect>(rect);
            if (!inner) {
                _over.resize(first);
                return;  // nothing inside can show
            }
            Clip(DrawKind::PushClip, node, *inner, clip);
        }
        for (const auto& child : node.Children()) {
            Visit(*child, placement, alpha, inner);
        }
        if (node.ClipsChildren()) {
            Clip(DrawKind::PopClip, node, *inner, clip);
        }
    }
    if (_over.size() > first) {
        // The children were drawn through the same context, which may still describe one of them,
        // so this node's state is put back first.
        _context.Enter(node, placement, alpha, clip);
        for (std::size_t i = first; i < _over.size(); ++i) {
            _context._source = _over[i].source;
            _over[i].drawable->DrawOver(_context);
        }
        _over.resize(first);
    }
}

void DrawListBuilder::Clip(DrawKind kind, const Node& node, const Rect& rect,
                           const std::optional<Rect>& clip) {
    // Added to the list directly, so the owner's life is set here; `clip` is the outer clip, not
    // the one being pushed or popped.
    DrawCommand& command = _context._list->Add(kind);
    command.rect = rect;
    command.clip = clip;
    command.node = &node;
    command.life = node.Life();
}

}  // namespace deepvein::engine
