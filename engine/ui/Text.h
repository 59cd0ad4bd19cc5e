#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/RichText.h"

namespace deepvein::engine {

enum class TextAlignment { Left, Center, Right };

// A text widget: the text (with colour tags), its look, and a version that changes with anything
// drawn, so a renderer can keep its texture until then.
class Text : public Component, public RaycastTarget, public Drawable {
public:
    // Its commands in the frame's draw list.
    void Draw(DrawContext& context) override;

    const std::string& Value() const { return _text; }
    void SetValue(std::string text);
    // From a view (a NumberText): the held text's own buffer is reused, so a counter redrawn
    // with a number's text allocates nothing once it has held one as long.
    void SetValue(std::string_view text);
    void SetValue(const char* text) { SetValue(std::string_view(text)); }
    // What is shown: tags removed, upper-cased if asked.
    std::string DisplayedText() const;
    // Coloured runs of the shown text.
    const std::vector<TextRun>& Runs() const;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool UpperCase() const { return _upperCase; }
    void SetUpperCase(bool upper);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    // Long text breaks into lines at the node's width (off: one line, which may overflow).
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    // A rim around the glyphs, `width` canvas pixels wide (0: none).
    const Color& OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(const Color& color, float width);
    // A copy of the text drawn behind it, `offset` canvas pixels away (zero offset: none).
    const Color& ShadowColor() const { return _shadowColor; }
    Vec2 ShadowOffset() const { return _shadowOffset; }
    void SetShadow(const Color& color, Vec2 offset);

    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    bool IsRaycastTarget() const override { return _raycastTarget; }

    std::uint64_t Version() const { return _version; }

private:
    void Changed();

    std::string _text;
    Color _color = Color::White();
    float _fontSize = 24.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _upperCase = false;
    bool _bold = false;
    bool _wrap = true;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0.0f;
    Color _shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 _shadowOffset;
    bool _raycastTarget = false;
    std::uint64_t _version = 1;
    mutable std::vector<TextRun> _runs;
    mutable bool _runsValid = false;
};

}  // namespace deepvein::engine
