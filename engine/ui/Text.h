#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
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
    bool raycastTarget_ = false;
    std::uint64_t version_ = 1;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
};

}  // namespace deepvein::engine
