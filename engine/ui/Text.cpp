#include "engine/ui/Text.h"

namespace deepvein::engine {

void Text::SetValue(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

std::string Text::DisplayedText() const {
    std::string shown;
    for (const auto& run : Runs()) {
        shown += run.text;
    }
    return shown;
}

const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_) {
        runs_ = ParseRichText(text_, color_);
        if (upperCase_) {
            for (auto& run : runs_) {
                run.text = ToUpperText(run.text);
            }
        }
        runsValid_ = true;
    }
    return runs_;
}

void Text::SetColor(const Color& color) {
    if (!(color == color_)) {
        color_ = color;
        Changed();
    }
}

void Text::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        Changed();
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        Changed();
    }
}

void Text::SetUpperCase(bool upper) {
    if (upper != upperCase_) {
        upperCase_ = upper;
        Changed();
    }
}

void Text::SetBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        Changed();
    }
}

void Text::SetWrap(bool wrap) {
    if (wrap != wrap_) {
        wrap_ = wrap;
        Changed();
    }
}

void Text::SetOutline(const Color& color, float width) {
    if (!(color == outlineColor_) || width != outlineWidth_) {
        outlineColor_ = color;
        outlineWidth_ = width;
        Changed();
    }
}

void Text::SetShadow(const Color& color, Vec2 offset) {
    if (!(color == shadowColor_) || !(offset == shadowOffset_)) {
        shadowColor_ = color;
        shadowOffset_ = offset;
        Changed();
    }
}

void Text::Changed() {
    ++version_;
    runsValid_ = false;
}

}  // namespace deepvein::engine
