/*
 * Breaks coloured text runs into lines no wider than a limit, using a caller-supplied width
 * function. LayoutText cuts each run into newlines, stretches of spaces and words, and feeds them
 * in order to one LineBuilder. The builder decides on wrapping from running sums of token widths,
 * then Break replaces these with the final piece positions and line width. Finish must come last,
 * as it closes the open line and moves the result out.
 */
#include "engine/backend/sdl/TextLayout.h"

namespace deepvein::engine {
namespace {

// Builds lines word by word; spaces wait until the next word shows they stay on the line.
class LineBuilder {
public:
    LineBuilder(int maxWidth, const std::function<int(std::string_view)>& measure)
        : maxWidth_(maxWidth), measure_(measure) {}

    void Word(std::string_view word, const Color& color) {
        const int width = measure_(word);
        // With a limit of 100, a line at 60, 5 of pending spaces and a word of 40 make 105, so the
        // word starts a new line. A word too wide for an empty line is placed there anyway, and a
        // limit of 0 or less turns wrapping off.
        if (maxWidth_ > 0 && !line_.pieces.empty() &&
            line_.width + pendingWidth_ + width > maxWidth_) {
            Break();
        }
        // Spaces at the start of the text are kept, those at a wrapped line's start are not.
        if (!line_.pieces.empty() || lines_.empty()) {
            for (const auto& [spaces, spaceColor] : pending_) {
                Append(spaces, spaceColor);
            }
            line_.width += pendingWidth_;
        }
        pending_.clear();
        pendingWidth_ = 0;
        Append(word, color);
        line_.width += width;
    }

    void Space(std::string_view spaces, const Color& color) {
        pending_.emplace_back(std::string(spaces), color);
        pendingWidth_ += measure_(spaces);
    }

    void Break() {
        // Spaces still waiting here end the line and are dropped, so they don't count in its
        // width.
        pending_.clear();
        pendingWidth_ = 0;
        // Measured again whole: kerning inside a piece counts.
        int x = 0;
        for (auto& piece : line_.pieces) {
            piece.x = x;
            x += measure_(piece.text);
        }
        line_.width = x;
        // An empty line is pushed too: "a\n\nb" gives three lines, and empty text gives one.
        lines_.push_back(std::move(line_));
        line_ = TextLine{};
    }

    std::vector<TextLine> Finish() {
        Break();
        return std::move(lines_);
    }

private:
    void Append(std::string_view text, const Color& color) {
        // Neighbouring text of one colour joins a single piece, so it is later measured and drawn
        // as a unit.
        if (!line_.pieces.empty() && line_.pieces.back().color == color) {
            line_.pieces.back().text += text;
        } else {
            line_.pieces.push_back({std::string(text), color, 0});
        }
    }

    int maxWidth_;
    const std::function<int(std::string_view)>& measure_;
    TextLine line_;
    std::vector<std::pair<std::string, Color>> pending_;
    int pendingWidth_ = 0;
    std::vector<TextLine> lines_;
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
            // A token also ends with its run, so a word coloured in two parts arrives as two
            // words.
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
