/*
 * Walks UTF-8 text from left to right and builds a new upper-cased string. At each position
 * ToUpperCase first copies a whole colour tag if one starts there, otherwise it decodes a
 * character of one or two bytes, maps it through ToUpper and encodes the result with Append.
 * ToUpper picks a table by code point range, and only the Latin and Greek tables look at the
 * language. The functions keep no state between calls, so the result depends on the arguments
 * alone.
 */
#include "framework/localization/UpperCase.h"

#include <cstdint>
#include <initializer_list>

namespace deepvein {
namespace {

using CodePoint = std::uint32_t;

// One character's upper case; a few characters become two or three.
struct Upper {
    CodePoint first = 0;
    CodePoint second = 0;  // 0: none
    CodePoint third = 0;
};

// A lower-case letter of an alternating upper/lower run starting with an upper-case letter.
constexpr bool LowerOfPair(CodePoint cp, CodePoint firstUpper, CodePoint last) {
    // An odd distance from the first capital marks a small letter, and its capital is the code
    // point just before: 0x101 - 0x100 = 1, so 0x101 maps to 0x100.
    return cp >= firstUpper && cp <= last && (cp - firstUpper) % 2 == 1;
}

// Greek capitals lose their accents: "ά" and "Ά" both become "Α", "ΐ" becomes "Ϊ".
CodePoint GreekWithoutTonos(CodePoint cp) {
    switch (cp) {
        case 0x386:
        case 0x3AC:
            return 0x391;
        case 0x388:
        case 0x3AD:
            return 0x395;
        case 0x389:
        case 0x3AE:
            return 0x397;
        case 0x38A:
        case 0x3AF:
            return 0x399;
        case 0x38C:
        case 0x3CC:
            return 0x39F;
        case 0x38E:
        case 0x3CD:
            return 0x3A5;
        case 0x38F:
        case 0x3CE:
            return 0x3A9;
        case 0x390:
            return 0x3AA;
        case 0x3B0:
            return 0x3AB;
        default:
            // 0 tells Greek to go on with the mapping shared by all languages.
            return 0;
    }
}

Upper Latin(CodePoint cp, EnumSystemLanguage language) {
    if (cp >= 'a' && cp <= 'z') {
        if (cp == 'i' && language == EnumSystemLanguage::Turkish) {
            return {0x130};  // dotted capital I
        }
        return {cp - 0x20};
    }
    if (cp == 0xB5) {
        return {0x39C};  // micro sign -> Greek capital mu
    }
    if (cp == 0xDF) {
        return {'S', 'S'};
    }
    // 0xE9 becomes 0xC9. 0xF7 is the division sign in the middle of the letters; the subtraction
    // would turn it into the multiplication sign.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
        return {cp - 0x20};
    }
    // The capital lies outside Latin-1; subtracting 0x20 would give 0xDF, the sharp s.
    if (cp == 0xFF) {
        return {0x178};
    }
    if (cp == 0x131 || cp == 0x17F) {
        return {cp == 0x131 ? CodePoint{'I'} : CodePoint{'S'}};  // dotless i, long s
    }
    if (cp == 0x149) {
        return {0x2BC, 'N'};
    }
    // The runs are split where the parity changes: capitals are even from 0x100 but odd from 0x139
    // and 0x179. Code points between the runs, such as 0x138, fall through unchanged.
    if (LowerOfPair(cp, 0x100, 0x12F) || LowerOfPair(cp, 0x132, 0x137) ||
        LowerOfPair(cp, 0x139, 0x148) || LowerOfPair(cp, 0x14A, 0x177) ||
        LowerOfPair(cp, 0x179, 0x17E)) {
        return {cp - 1};
    }
    return {cp};
}

Upper Greek(CodePoint cp, EnumSystemLanguage language) {
    // This has to run before the switch, which keeps the accent: 0x3AC gives 0x391 in Greek but
    // 0x386 in any other language.
    if (language == EnumSystemLanguage::Greek) {
        if (const CodePoint plain = GreekWithoutTonos(cp); plain != 0) {
            return {plain};
        }
    }
    switch (cp) {
        case 0x3AC:
            return {0x386};
        case 0x3AD:
        case 0x3AE:
        case 0x3AF:
            // 0x3AD - 0x25 = 0x388, and the next two follow in the same order.
            return {cp - 0x25};
        case 0x3CC:
            return {0x38C};
        case 0x3CD:
        case 0x3CE:
            return {cp - 0x3F};
        case 0x390:
            // No single capital carries both marks, so the letter is followed by a combining
            // diaeresis and a combining acute.
            return {0x399, 0x308, 0x301};
        case 0x3B0:
            return {0x3A5, 0x308, 0x301};
        case 0x3C2:
            // Subtracting 0x20 would land on 0x3A2, which is no letter, so the range below leaves
            // this one out.
            return {0x3A3};  // final sigma
        default:
            break;
    }
    if ((cp >= 0x3B1 && cp <= 0x3C1) || (cp >= 0x3C3 && cp <= 0x3CB)) {
        return {cp - 0x20};
    }
    return {cp};
}

Upper Cyrillic(CodePoint cp) {
    if (cp >= 0x430 && cp <= 0x44F) {
        return {cp - 0x20};
    }
    // These capitals stand before the main alphabet, hence the larger step: 0x451 becomes 0x401.
    if (cp >= 0x450 && cp <= 0x45F) {
        return {cp - 0x50};
    }
    // This pair is not adjacent: its capital opens the block that its small letter closes, so the
    // pair rule cannot cover it.
    if (cp == 0x4CF) {
        return {0x4C0};
    }
    if (LowerOfPair(cp, 0x460, 0x481) || LowerOfPair(cp, 0x48A, 0x4BF) ||
        LowerOfPair(cp, 0x4C1, 0x4CE) || LowerOfPair(cp, 0x4D0, 0x52F)) {
        return {cp - 1};
    }
    return {cp};
}

Upper ToUpper(CodePoint cp, EnumSystemLanguage language) {
    if (cp < 0x180) {
        return Latin(cp, language);
    }
    if (cp >= 0x370 && cp < 0x400) {
        return Greek(cp, language);
    }
    if (cp >= 0x400 && cp < 0x530) {
        return Cyrillic(cp);
    }
    return {cp};
}

void Append(std::string& out, CodePoint cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // 0x39C is written as the bytes 0xCE 0x9C: the upper five bits go into the lead byte, the
        // lower six into the next.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // Every character the table produces lies below U+10000.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The two-byte character at `at` (all the table changes), or 0 when it is anything else.
CodePoint TwoByteAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Leads 0xC0 and 0xC1 could only spell ASCII in an overlong form, so they are refused, as is a
    // lead that ends the text. The smallest character accepted is therefore 0x80, which keeps 0
    // free to mean "none".
    if ((lead & 0xE0) != 0xC0 || lead < 0xC2 || at + 1 >= text.size()) {
        return 0;
    }
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if ((next & 0xC0) != 0x80) {
        return 0;
    }
    // Bytes 0xCE 0xB1 give 0x380 | 0x31 = 0x3B1.
    return (CodePoint{lead} & 0x1F) << 6 | (CodePoint{next} & 0x3F);
}

// The length of a colour tag starting at `at`, or 0.
std::size_t ColorTagAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    if (!rest.starts_with("<color=") && !rest.starts_with("</color>")) {
        return 0;
    }
    const std::size_t end = rest.find('>');
    // A tag that is never closed counts as ordinary text, and its letters are upper-cased.
    return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace

std::string ToUpperCase(std::string_view text, EnumSystemLanguage language) {
    std::string out;
    // The spare eighth is room for characters that grow, such as 0x390, whose two bytes can become
    // six.
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = ColorTagAt(text, i); tag != 0) {
            out.append(text.substr(i, tag));
            i += tag;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        CodePoint cp = byte;
        std::size_t length = 1;
        if (byte >= 0x80) {
            cp = TwoByteAt(text, i);
            if (cp == 0) {
                // Longer characters (no case in the table) and stray bytes pass unchanged.
                out.push_back(text[i]);
                // Moves on by one byte only. A three-byte character passes here three times,
                // because its continuation bytes are no valid lead either.
                ++i;
                continue;
            }
            length = 2;
        }
        const Upper upper = ToUpper(cp, language);
        for (const CodePoint part : {upper.first, upper.second, upper.third}) {
            if (part != 0) {
                Append(out, part);
            }
        }
        // Counts the bytes read, not those written, which may differ.
        i += length;
    }
    return out;
}

}  // namespace deepvein
