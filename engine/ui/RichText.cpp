/*
 * Turns tagged text into coloured runs and upper-cases UTF-8 text. The parser scans once, keeping
 * a stack of colours and the start of the text not yet emitted; each recognised tag flushes that
 * stretch in the colour that held before it. Upper-casing works on bytes, decoding two-byte
 * sequences and copying longer ones as they are.
 */
#include "engine/ui/RichText.h"

#include <cstdint>

namespace deepvein::engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Neighbouring runs of one colour are joined, so a tag that repeats the current colour does not
// split the text; empty stretches, as between two adjacent tags, add no run.
void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
    } else {
        runs.push_back(TextRun{std::string(text), color});
    }
}

void AppendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::uint32_t UpperTwoByte(std::uint32_t cp) {
    // Skips 0xF7, the division sign, which sits among the Latin-1 letters. Cyrillic needs two
    // offsets: 0x44F becomes 0x42F, but 0x451 becomes 0x401.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) || (cp >= 0x430 && cp <= 0x44F)) {
        return cp - 0x20;
    }
    if (cp >= 0x450 && cp <= 0x45F) {
        return cp - 0x50;
    }
    return cp;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a closing tag counts only while another colour lies
    // above it, so a stray one remains literal text.
    std::vector<Color> stack{base};
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t tagLength = 0;
        if (rest.starts_with(kClose) && stack.size() > 1) {
            tagLength = kClose.size();
            Append(runs, text.substr(plainStart, i - plainStart), stack.back());
            stack.pop_back();
        } else if (rest.starts_with(kOpen)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto color = Color::FromHex(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    tagLength = end + 1;
                    Append(runs, text.substr(plainStart, i - plainStart), stack.back());
                    stack.push_back(*color);
                }
            }
        }
        if (tagLength == 0) {
            ++i;  // not a tag we know: literal text
            continue;
        }
        i += tagLength;
        plainStart = i;
    }
    Append(runs, text.substr(plainStart), stack.back());
    return runs;
}

std::string ToUpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const std::uint32_t cp =
                ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            // Bytes C3 A9 decode to 0xE9, become 0xC9 and go out as C3 89.
            AppendCodePoint(out, UpperTwoByte(cp));
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace deepvein::engine
