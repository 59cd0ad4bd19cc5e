#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace deepvein::engine {

// A viewport (this node, which clips its children) over a larger content node. The content
// position is how far the content is scrolled, from (0, 0) at its top-left up to the content size
// minus the viewport size.
class ScrollView : public Component, public Drawable {
public:
    // A vertical scroll bar over the content, when it scrolls.
    void Draw(DrawContext& /*context*/) override {}
    void DrawOver(DrawContext& context) override;

    void SetContent(Node& content);
    Node* Content() const { return _content.Get(); }
    bool Vertical() const { return _vertical; }
    bool Horizontal() const { return _horizontal; }
    void SetDirections(bool vertical, bool horizontal);

    Vec2 ContentPosition() const { return _position; }
    void SetContentPosition(Vec2 position);
    void ScrollBy(Vec2 delta) { SetContentPosition(_position + delta); }
    // 0 at the top (left), 1 at the bottom (right).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 normalized);
    Vec2 MaxPosition() const;

protected:
    void Awake() override;

private:
    void Apply();

    Ref<Node> _content;
    Vec2 _position;
    bool _vertical = true;
    bool _horizontal = false;
};

}  // namespace deepvein::engine
