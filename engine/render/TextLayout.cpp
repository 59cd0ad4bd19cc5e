/*
 * Breaks coloured runs into lines and shortens lines that are too wide, measuring through the
 * function the caller passes in. LayoutText splits the runs into words, spaces and line breaks and
 * feeds them to a LineBuilder, which decides where lines wrap. CutWithEllipsis works afterwards on
 * one finished line and searches for the longest start that fits together with the ellipsis. Text
 * is UTF-8, so cuts fall only between whole characters.
 */
#include "engine/render/TextLayout.h"

#include <cstddef>

namespace deepvein::engine {
namespace {

// Builds lines word by word; spaces wait until the next word shows they stay on the line.
class LineBuilder {
public:
    // The function is held by reference and must outlive the builder.
    LineBuilder(int maxWidth, const std::function<int(std::string_view)>& measure)
        : _maxWidth(maxWidth), _measure(measure) {}

    void Word(std::string_view word, const Color& color) {
        const int width = _measure(word);
        // A line without pieces takes the word however wide it is. With a limit of 100, a line of
        // 60, a space of 10 and a word of 40 make 110, so the word moves to a new line and the
        // space is dropped.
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
        // Spaces still waiting here would end the line, so they do not count towards its width.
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
        // Closes the last line even when it is empty, so there is at least one line, and a text
        // ending in '\n' gets an empty one at its end.
        Break();
        return std::move(_lines);
    }

private:
    void Append(std::string_view text, const Color& color) {
        // Neighbours of one colour become one piece, which is then measured as a whole. Offsets
        // stay 0 until Break sets them.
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

constexpr std::string_view kEllipsis = "\u2026";

bool ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `keep` characters of `line` followed by the ellipsis, measured piece by piece.
TextLine Shortened(const TextLine& line,
                   const std::vector<std::pair<std::size_t, std::size_t>>& cuts, std::size_t keep,
                   const std::function<int(std::string_view)>& measure) {
    TextLine shortened;
    // Keeping 0 characters leaves the ellipsis alone, in the first piece's colour. A line without
    // pieces stays empty.
    const auto [lastPiece, lastEnd] =
        keep == 0 ? std::pair<std::size_t, std::size_t>{0, 0} : cuts[keep - 1];
    for (std::size_t i = 0; i <= lastPiece && i < line.pieces.size(); ++i) {
        TextLine::Piece piece = line.pieces[i];
        if (i == lastPiece) {
            piece.text.resize(lastEnd);
            // Spaces before the cut go, so "Hello world" cut after six characters reads "Hello…".
            while (!piece.text.empty() && piece.text.back() == ' ') {
                piece.text.pop_back();
            }
            piece.text += kEllipsis;
        }
        piece.x = shortened.width;
        shortened.width += measure(piece.text);
        shortened.pieces.push_back(std::move(piece));
    }
    return shortened;
}

}  // namespace

void CutWithEllipsis(TextLine& line, int maxWidth,
                     const std::function<int(std::string_view)>& measure, bool always) {
    if (!always && line.width <= maxWidth) {
        return;
    }
    // Where each character ends: its piece and the byte after it.
    std::vector<std::pair<std::size_t, std::size_t>> cuts;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const std::string& text = line.pieces[i].text;
        for (std::size_t at = 1; at <= text.size(); ++at) {
            // For "aé", three bytes long, this records ends at 1 and 3, not inside the second
            // character.
            if (at == text.size() || !ContinuationByte(text[at])) {
                cuts.emplace_back(i, at);
            }
        }
    }
    // Without `always`, the whole line does not fit, so at most all but one character stays.
    std::size_t low = 0;
    std::size_t high = always ? cuts.size() : (cuts.empty() ? 0 : cuts.size() - 1);
    while (low < high) {
        // Rounded up, or low = mid would stand still once high is low + 1. With characters and
        // ellipsis 10 wide, a limit of 50 and eight characters, high starts at 7; 4 fits, 6 and 5
        // do not, so four stay.
        const std::size_t mid = (low + high + 1) / 2;
        if (Shortened(line, cuts, mid, measure).width <= maxWidth) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // When nothing fits, low is 0 and the ellipsis stands alone, even if it is wider than the
    // limit.
    line = Shortened(line, cuts, low, measure);
}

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
            // Takes the longest stretch that is all spaces or all non-spaces: "ab  cd" gives a
            // word, one stretch of two spaces and a word. A tab counts as part of a word.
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
