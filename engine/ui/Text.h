#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RaycastTarget.h"
#include "engine/ui/RichText.h"

namespace deepvein::engine {

enum class TextAlignment { Left, Center, Right };

// A text widget: the text (with colour tags), its look, and a version that changes with anything
// drawn, so a renderer can keep its texture until then.
class Text : public Component, public RaycastTarget {
public:
    const std::string& Value() const { return text_; }
    void SetValue(std::string text);
    // What is shown: tags removed, upper-cased if asked.
    std::string DisplayedText() const;
    // Coloured runs of the shown text.
    const std::vector<TextRun>& Runs() const;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool UpperCase() const { return upperCase_; }
    void SetUpperCase(bool upper);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    // Long text breaks into lines at the node's width (off: one line, which may overflow).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    // A rim around the glyphs, `width` canvas pixels wide (0: none).
    const Color& OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(const Color& color, float width);
    // A copy of the text drawn behind it, `offset` canvas pixels away (zero offset: none).
    const Color& ShadowColor() const { return shadowColor_; }
    Vec2 ShadowOffset() const { return shadowOffset_; }
    void SetShadow(const Color& color, Vec2 offset);

    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    bool IsRaycastTarget() const override { return raycastTarget_; }

    std::uint64_t Version() const { return version_; }

private:
    void Changed();

    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 24.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    bool upperCase_ = false;
    bool bold_ = false;
    bool wrap_ = true;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
    Color shadowColor_ = {0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 shadowOffset_;
    bool raycastTarget_ = false;
    std::uint64_t version_ = 1;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
};

}  // namespace deepvein::engine
