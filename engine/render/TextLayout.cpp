#include "engine/render/TextLayout.h"

namespace deepvein::engine {
namespace {

// Builds lines word by word; spaces wait until the next word shows they stay on the line.
class LineBuilder {
public:
    LineBuilder(int maxWidth, const std::function<int(std::string_view)>& measure)
        : _maxWidth(maxWidth), _measure(measure) {}

    void Word(std::string_view word, const Color& color) {
        const int width = _measure(word);
        if (_maxWidth > 0 && !_line.pieces.empty() &&
            _line.width + _pendingWidth + width > _maxWidth) {
            Break();
        }
        // Spaces at the start of the text are kept, those at a wrapped line's start are not.
        if (!_line.pieces.empty() || _lines.empty()) {
            for (const auto& [spaces, spaceColor] : _pending) {
                Append(spaces, spaceColor);
            }
            _line.width += _pendingWidth;
        }
        _pending.clear();
        _pendingWidth = 0;
        Append(word, color);
        _line.width += width;
    }

    void Space(std::string_view spaces, const Color& color) {
        _pending.emplace_back(std::string(spaces), color);
        _pendingWidth += _measure(spaces);
    }

    void Break() {
        _pending.clear();
        _pendingWidth = 0;
        // Measured again whole: kerning inside a piece counts.
        int x = 0;
        for (auto& piece : _line.pieces) {
            piece.x = x;
            x += _measure(piece.text);
        }
        _line.width = x;
        _lines.push_back(std::move(_line));
        _line = TextLine{};
    }

    std::vector<TextLine> Finish() {
        Break();
        return std::move(_lines);
    }

private:
    void Append(std::string_view text, const Color& color) {
        if (!_line.pieces.empty() && _line.pieces.back().color == color) {
            _line.pieces.back().text += text;
        } else {
            _line.pieces.push_back({std::string(text), color, 0});
        }
    }

    int _maxWidth;
    const std::function<int(std::string_view)>& _measure;
    TextLine _line;
    std::vector<std::pair<std::string, Color>> _pending;
    int _pendingWidth = 0;
    std::vector<TextLine> _lines;
};

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth,
                                 const std::function<int(std::string_view)>& measure) {
    LineBuilder builder(maxWidth, measure);
    for (const TextRun& run : runs) {
        const std::string_view text = run.text;
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == '\n') {
                builder.Break();
                ++at;
                continue;
            }
            const bool space = text[at] == ' ';
            std::size_t end = at;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) {
                ++end;
            }
            const std::string_view token = text.substr(at, end - at);
            if (space) {
                builder.Space(token, run.color);
            } else {
                builder.Word(token, run.color);
            }
            at = end;
        }
    }
    return builder.Finish();
}

}  // namespace deepvein::engine
