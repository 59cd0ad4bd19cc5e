#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace deepvein::engine {

void Text::SetValue(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Changed();
    }
}

void Text::SetValue(std::string_view text) {
    if (text != _text) {
        _text.assign(text);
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

std::weak_ptr<const void> Text::OwnerLife() const {
    return GetNode().Life();
}

// The reference points at the cache itself, so the next call after a change replaces what it
// shows.
const std::vector<TextRun>& Text::Runs() const {
    if (!_runsValid) {
        _runs = ParseRichText(_text, _color);
        if (_upperCase) {
            // Done after parsing: the parser matches lower-case tags, so upper-casing the raw text
            // would leave them in view as literal text.
            for (auto& run : _runs) {
                run.text = ToUpperText(run.text);
            }
        }
        _runsValid = true;
    }
    return _runs;
}

void Text::SetColor(const Color& color) {
    if (!(color == _color)) {
        _color = color;
        Changed();
    }
}

void Text::SetFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        Changed();
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        Changed();
    }
}

void Text::SetUpperCase(bool upper) {
    if (upper != _upperCase) {
        _upperCase = upper;
        Changed();
    }
}

void Text::SetBold(bool bold) {
    if (bold != _bold) {
        _bold = bold;
        Changed();
    }
}

void Text::SetWrap(bool wrap) {
    if (wrap != _wrap) {
        _wrap = wrap;
        Changed();
    }
}

void Text::SetFit(bool fit) {
    if (fit != _fit) {
        _fit = fit;
        Changed();
    }
}

void Text::SetMayBeCut(bool mayBeCut) {
    if (mayBeCut != _mayBeCut) {
        _mayBeCut = mayBeCut;
        Changed();  // laid-out blocks carry it
    }
}

float Text::MinFontSize() const {
    // With no positive minimum, a size of 24 gives 16.8. A set minimum is capped at the font size:
    // 30 with a size of 24 gives 24.
    return _minFontSize > 0.0f ? std::min(_minFontSize, _fontSize) : _fontSize * kDefaultMinShare;
}

void Text::SetMinFontSize(float size) {
    if (size != _minFontSize) {
        _minFontSize = size;
        Changed();
    }
}

void Text::SetPadding(float padding) {
    if (padding != _padding) {
        _padding = padding;
        Changed();
    }
}

void Text::SetOutline(const Color& color, float width) {
    if (!(color == _outlineColor) || width != _outlineWidth) {
        _outlineColor = color;
        _outlineWidth = width;
        Changed();
    }
}

void Text::SetShadow(const Color& color, Vec2 offset) {
    if (!(color == _shadowColor) || !(offset == _shadowOffset)) {
        _shadowColor = color;
        _shadowOffset = offset;
        Changed();
    }
}

void Text::Changed() {
    // The version is for holders of a drawn copy, the flag for Runs; a new drawn property must
    // reach both through here.
    ++_version;
    _runsValid = false;
}

}  // namespace deepvein::engine
