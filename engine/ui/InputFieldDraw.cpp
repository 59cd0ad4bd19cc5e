// The commands an input field adds to the frame's draw list, and the part of its value the view
// shows: measured in the view's font, so it is worked out as the frame is drawn.
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"

namespace deepvein::engine {
namespace {

constexpr Color kFocusColor{1.0f, 0.84f, 0.0f, 1.0f};
constexpr float kFocusThickness = 2.0f;
constexpr float kCaretWidth = 2.0f;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t Previous(const std::string& text, std::size_t at) {
    while (at > 0 && IsContinuation(text[--at])) {
    }
    return at;
}

std::size_t Next(const std::string& text, std::size_t at) {
    while (at < text.size() && IsContinuation(text[++at])) {
    }
    return std::min(at, text.size());
}

}  // namespace

void InputField::Draw(DrawContext& context) {
    Text* view = _view.Get();
    if (!_focused || view == nullptr) {
        return;
    }
    const Vec2 scale = context.NodeScale();
    if (scale.x <= 0.0f) {
        return;
    }
    const float width = view->GetNode().WorldRect().width / scale.x - 2.0f * view->Padding();
    const std::string shown = ShownValue();
    // A dot is three bytes for each character of a secret value.
    std::size_t caret = _caret;
    if (_secret) {
        std::size_t characters = 0;
        for (std::size_t i = 0; i < _caret; ++i) {
            characters += IsContinuation(_text[i]) ? 0 : 1;
        }
        caret = characters * 3;
    }
    if (shown == _fittedShown && caret == _fittedCaret && width == _fittedWidth) {
        return;
    }
    const auto measure = [&](std::size_t from, std::size_t to) {
        return context.TextWidth(*view, std::string_view(shown).substr(from, to - from));
    };
    // Scrolled just enough that the caret is in sight; text before the start comes back as
    // soon as there is room for it.
    _scroll = std::min({_scroll, caret, shown.size()});
    while (_scroll < caret && measure(_scroll, caret) > width) {
        _scroll = Next(shown, _scroll);
    }
    while (_scroll > 0 && measure(Previous(shown, _scroll), shown.size()) <= width) {
        _scroll = Previous(shown, _scroll);
    }
    std::size_t end = caret;
    while (end < shown.size() && measure(_scroll, Next(shown, end)) <= width) {
        end = Next(shown, end);
    }
    if (!_text.empty()) {
        view->SetValue(shown.substr(_scroll, end - _scroll));
    }
    const float slice = _text.empty() ? 0.0f : measure(_scroll, end);
    float left = view->Padding();
    if (view->Alignment() == TextAlignment::Center) {
        left += (width - slice) * 0.5f;
    } else if (view->Alignment() == TextAlignment::Right) {
        left += width - slice;
    }
    _caretX = left + measure(_scroll, caret);
    _fittedShown = shown;
    _fittedCaret = caret;
    _fittedWidth = width;
}

void InputField::DrawOver(DrawContext& context) {
    if (!_focused) {
        return;
    }
    context.SetTextInput(*this);
    context.AddUpright(DrawKind::Frame, context.NodeRect(), kFocusColor).thickness =
        kFocusThickness;
    const Text* view = _view.Get();
    const bool lit = std::fmod(Now() - _blinkFrom, 2.0 * kBlinkSeconds) < kBlinkSeconds;
    if (view == nullptr || !lit) {
        return;
    }
    const Vec2 scale = context.NodeScale();
    const Rect area = view->GetNode().WorldRect();
    const float height = std::min(view->FontSize() * 1.2f * scale.y, area.height);
    context.AddUpright(DrawKind::Rect,
                       {area.x + (_caretX - kCaretWidth * 0.5f) * scale.x,
                        area.y + (area.height - height) * 0.5f, kCaretWidth * scale.x, height},
                       view->GetColor());
}

}  // namespace deepvein::engine
