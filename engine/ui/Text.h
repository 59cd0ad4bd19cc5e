#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextSource.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/RichText.h"

namespace deepvein::engine {

// A text widget: the text (with colour tags), its look, and a version that changes with anything
// drawn, so a renderer can keep its texture until then.
class Text : public Component, public RaycastTarget, public Drawable, public TextSource {
public:
    // Fitting shrinks a text to no less than this share of its size, so it stays readable.
    static constexpr float kDefaultMinShare = 0.7f;

    // Its commands in the frame's draw list.
    void Draw(DrawContext& context) override;

    const std::string& Value() const { return _text; }
    void SetValue(std::string text);
    // From a view (a NumberText): the held text's own buffer is reused, so a counter redrawn
    // with a number's text allocates nothing once it has held one as long.
    void SetValue(std::string_view text);
    void SetValue(const char* text) { SetValue(std::string_view(text)); }
    // What is shown: tags removed, upper-cased if asked.
    std::string DisplayedText() const override;
    // Coloured runs of the shown text.
    const std::vector<TextRun>& Runs() const override;

    const Color& GetColor() const override { return _color; }
    void SetColor(const Color& color);
    float FontSize() const override { return _fontSize; }
    void SetFontSize(float size);
    TextAlignment Alignment() const override { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    bool UpperCase() const { return _upperCase; }
    void SetUpperCase(bool upper);
    bool Bold() const override { return _bold; }
    void SetBold(bool bold);
    // Long text breaks into lines at the node's width (off: one line, which may overflow).
    bool Wrap() const override { return _wrap; }
    void SetWrap(bool wrap);
    // A text too large for its node shrinks, down to `MinFontSize`, and is then cut with "…"
    // (off: laid out at its size, and may overflow).
    bool Fits() const override { return _fit; }
    void SetFit(bool fit);
    // Whether a cut is this text's accepted last resort: a player's own words (a name, an
    // address in a field) may end in "…" where they do not fit. Any other text cut to fit is a
    // fault of the layout, and the draw list's fit check reports it.
    bool MayBeCut() const override { return _mayBeCut; }
    void SetMayBeCut(bool mayBeCut);
    // The smallest size fitting may shrink to; unset, a share of the font size.
    float MinFontSize() const override;
    void SetMinFontSize(float size);
    // Canvas pixels kept clear at the left and right of the node: the text is wrapped, fitted
    // and aligned in what is left.
    float Padding() const override { return _padding; }
    void SetPadding(float padding);
    // A rim around the glyphs, `width` canvas pixels wide (0: none).
    const Color& OutlineColor() const override { return _outlineColor; }
    float OutlineWidth() const override { return _outlineWidth; }
    void SetOutline(const Color& color, float width);
    // A copy of the text drawn behind it, `offset` canvas pixels away (zero offset: none).
    const Color& ShadowColor() const override { return _shadowColor; }
    Vec2 ShadowOffset() const override { return _shadowOffset; }
    void SetShadow(const Color& color, Vec2 offset);

    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    bool IsRaycastTarget() const override { return _raycastTarget; }

    std::uint64_t Version() const override { return _version; }
    std::weak_ptr<const void> OwnerLife() const override;

private:
    void Changed();

    std::string _text;
    Color _color = Color::White();
    float _fontSize = 24.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _upperCase = false;
    bool _bold = false;
    bool _wrap = true;
    bool _fit = false;
    bool _mayBeCut = false;
    float _minFontSize = 0.0f;
    float _padding = 0.0f;  // 0: kDefaultMinShare of the font size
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
