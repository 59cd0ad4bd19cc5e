/*
 * Walks a JSON text once, from left to right, and hands each value to a visitor together with its
 * path, without building a tree. A recursive-descent scanner keeps one position in the text and
 * one path that grows by a step for each open container; a false from any step ends the scan for
 * good. The two public functions differ only in their visitor: one picks the row count, the total
 * and the caller's rank out of a leaderboard answer, the other just counts values. Strings without
 * escapes are passed as views into the source, the others as views into buffers the scanner
 * reuses, so a visitor must copy what it wants to keep.
 */
#include "bench/server/speed/JsonScan.h"

#include <array>
#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace deepvein::backend::bench {
namespace {

// ---- Scanner ------------------------------------------------------------------------------

// The start of an object or array; its members follow with paths one step longer.
struct JsonOpen {
    // False stands for an object.
    bool Array = false;
};

// One value: a container's start, null, true/false, a whole number, another number, or the
// unescaped text of a string.
using JsonValue =
    std::variant<JsonOpen, std::nullptr_t, bool, std::int64_t, double, std::string_view>;

// One step of a value's path: the member's unescaped key, or the element's place in an array.
struct JsonStep {
    std::string_view Key;  // empty for an array element
    std::size_t Index = 0;
};

// Bounds both the recursion and the key buffers. 64 containers may be open at once; the 65th finds
// 64 steps in the path and is refused, even if it is empty.
constexpr std::size_t kMaxDepth = 64;

// `visit(path, value)` sees every value; the views in both live only for the call.
template <class Visitor>
class Scanner {
public:
    // Neither the text nor the visitor is copied, so both must outlive the scanner.
    Scanner(std::string_view text, Visitor& visit) : _text(text), _visit(visit) {}

    // Good for one scan: the position is not set back, and a failed scan leaves its path as it
    // was.
    bool Run() {
        SkipSpace();
        if (!Value()) {
            return false;
        }
        SkipSpace();
        // Exactly one value may stand in the text: for "1 2" the position stops before the 2 and
        // the scan fails.
        return _at == _text.size();
    }

private:
    bool Value() {
        SkipSpace();
        if (_at >= _text.size()) {
            return false;
        }
        switch (_text[_at]) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"': {
                std::string_view text;
                // String values share one buffer apart from the key buffers, so unescaping a value
                // cannot overwrite a key that the path still views.
                if (!String(text, _scratch)) {
                    return false;
                }
                _visit(_path, JsonValue(text));
                return true;
            }
            case 't':
                return Word("true", true);
            case 'f':
                return Word("false", false);
            case 'n':
                return Word("null", nullptr);
            default:
                // Whatever starts no other value ends here too; a letter or a stray bracket fails
                // there for want of a digit.
                return Number();
        }
    }

    bool Object() {
        if (_path.size() >= kMaxDepth) {
            return false;
        }
        // The container is reported before its step is pushed, so it carries its own path and
        // comes before its members.
        _visit(_path, JsonValue(JsonOpen{false}));
        ++_at;
        SkipSpace();
        if (Take('}')) {
            return true;
        }
        // Each depth has its own buffer, because an outer key must stay readable while inner ones
        // are unescaped: in {"a\n":{"b\n":1}} the first key lives in buffer 0 and the second in
        // buffer 1.
        std::string& unescaped = _keys[_path.size()];
        // One step serves all members; each new key replaces the last.
        _path.push_back({});
        for (;;) {
            SkipSpace();
            // A key must follow the opening brace or a comma, so {"a":1,} fails here.
            if (_at >= _text.size() || _text[_at] != '"' || !String(_path.back().Key, unescaped)) {
                return false;
            }
            SkipSpace();
            if (!Take(':') || !Value()) {
                return false;
            }
            SkipSpace();
            if (Take('}')) {
                break;
            }
            if (!Take(',')) {
                return false;
            }
        }
        _path.pop_back();
        return true;
    }

    bool Array() {
        if (_path.size() >= kMaxDepth) {
            return false;
        }
        _visit(_path, JsonValue(JsonOpen{true}));
        ++_at;
        SkipSpace();
        if (Take(']')) {
            return true;
        }
        _path.push_back({});
        for (std::size_t index = 0;; ++index) {
            // The last step is looked up afresh for each element, since nested containers push
            // onto the same vector and may move its storage.
            _path.back() = {{}, index};
            // A trailing comma, as in [1,], brings the closing bracket here, where it is no value.
            if (!Value()) {
                return false;
            }
            SkipSpace();
            if (Take(']')) {
                break;
            }
            if (!Take(',')) {
                return false;
            }
        }
        _path.pop_back();
        return true;
    }

    template <class Scalar>
    bool Word(std::string_view word, Scalar value) {
        // The substring is cut at the end of the text, so a shortened "tru" simply compares
        // unequal. Letters after the word, as in "truex", are left for the caller, which finds no
        // comma, bracket or end there.
        if (_text.substr(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        _visit(_path, JsonValue(value));
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number() {
        const std::size_t start = _at;
        const bool negative = Take('-');
        const std::size_t digits = _at;
        // The usual whole number, up to 18 digits, is read as its digits go by (in locals, so
        // the loop stays in registers).
        std::int64_t value = 0;
        // A leading zero stands alone: for 012 the digits 12 stay unread and the caller refuses
        // them.
        if (Take('0')) {
        } else {
            const char* const text = _text.data();
            const std::size_t size = _text.size();
            std::size_t at = _at;
            // The unsigned cast turns characters below '0' into large numbers, so one comparison
            // checks both ends of the range.
            while (at < size && static_cast<unsigned>(text[at] - '0') < 10) {
                value = value * 10 + (text[at++] - '0');
            }
            if (at == digits) {
                return false;
            }
            _at = at;
        }
        // Eighteen digits reach at most 999,999,999,999,999,999, which fits in 64 bits. The sign
        // is not counted, as the digits start after it.
        if (_at - digits <= 18 && (_at >= _text.size() ||
                                   (_text[_at] != '.' && _text[_at] != 'e' && _text[_at] != 'E'))) {
            _visit(_path, JsonValue(negative ? -value : value));
            return true;
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!Digits()) {
                return false;
            }
        }
        if (Take('e') || Take('E')) {
            whole = false;
            // The exponent's sign is optional, so the result of trying '-' does not matter.
            if (!Take('+')) {
                Take('-');
            }
            if (!Digits()) {
                return false;
            }
        }
        const char* first = _text.data() + start;
        const char* last = _text.data() + _at;
        if (whole) {
            std::int64_t wide = 0;
            if (std::from_chars(first, last, wide).ptr == last) {
                _visit(_path, JsonValue(wide));
                return true;
            }
        }
        double real = 0.0;
        const auto [end, error] = std::from_chars(first, last, real);
        if (error == std::errc::result_out_of_range) {
            // Too small rounds to zero, as other readers do; too large is no number.
            real = std::strtod(std::string(first, last).c_str(), nullptr);
            // 1e-400 comes back as zero and passes, while 1e400 becomes infinity and fails the
            // scan.
            if (!std::isfinite(real)) {
                return false;
            }
        } else if (error != std::errc() || end != last) {
            return false;
        }
        _visit(_path, JsonValue(real));
        return true;
    }

    // At least one digit is required, which refuses "1." and "1e".
    bool Digits() {
        const std::size_t start = _at;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') {
            ++_at;
        }
        return _at > start;
    }

    // `text` views the source when the string has no escapes, else `unescaped`.
    bool String(std::string_view& text, std::string& unescaped) {
        // The callers have already seen the quote at this position.
        ++_at;  // the opening quote
        std::size_t run = _at;
        bool ascii = SkipPlain();
        if (_at < _text.size() && _text[_at] == '"') {
            // The length is taken before the position moves past the closing quote, so the view
            // holds only the text between the quotes.
            text = _text.substr(run, _at++ - run);
            return ascii || ValidUtf8(text);
        }
        // With an escape, the text is put together piece by piece: for ab\ncd, "ab" is appended,
        // then the newline, then "cd" once the closing quote is reached.
        unescaped.clear();
        for (;;) {
            unescaped.append(_text.data() + run, _at - run);
            // Past this check the run can only have stopped at a quote or a backslash, which is
            // what the next two tests rely on.
            if (_at >= _text.size() || static_cast<unsigned char>(_text[_at]) < 0x20) {
                return false;
            }
            if (_text[_at++] == '"') {
                text = unescaped;
                return ascii || ValidUtf8(text);
            }
            if (!Escape(unescaped)) {
                return false;
            }
            run = _at;
            // The call comes first in the condition because it must advance the position even when
            // an earlier run was already not ASCII.
            ascii = SkipPlain() && ascii;
        }
    }

    // Up to the next quote, backslash or control character; false when it passed a byte
    // outside ASCII, which then needs the UTF-8 check. Sixteen bytes a step where SSE2 is.
    bool SkipPlain() {
        bool ascii = true;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i space = _mm_set1_epi8(0x20);
        // A load reads 16 bytes, so it is done only while that many are left; the byte loop below
        // takes the rest.
        while (_at + 16 <= _text.size()) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(_text.data() + _at));
            // Signed: bytes from 0x80 up count as below 0x20 and stop the run too.
            const __m128i stop = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                _mm_cmplt_epi8(bytes, space));
            const int mask = _mm_movemask_epi8(stop);
            if (mask == 0) {
                _at += 16;
                continue;
            }
            // Bit k of the mask belongs to byte k, so the count of trailing zeros is the distance
            // to the first stopping byte. The mask is not zero here, as the builtin requires.
            _at += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            if (static_cast<unsigned char>(_text[_at]) < 0x80) {
                return ascii;
            }
            // A byte from 0x80 up does not end the run: it is noted and stepped over, and the next
            // load starts right behind it.
            ascii = false;
            ++_at;
        }
#endif
        while (_at < _text.size()) {
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c == '"' || c == '\\' || c < 0x20) {
                break;
            }
            ascii = ascii && c < 0x80;
            ++_at;
        }
        return ascii;
    }

    // Starts behind the backslash, which the caller has consumed, and appends the character it
    // stands for.
    bool Escape(std::string& out) {
        if (_at >= _text.size()) {
            return false;
        }
        const char c = _text[_at++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return Unicode(out);
            default:
                return false;
        }
    }

    bool Hex4(std::uint32_t& value) {
        if (_at + 4 > _text.size()) {
            return false;
        }
        const char* first = _text.data() + _at;
        const auto [end, error] = std::from_chars(first, first + 4, value, 16);
        _at += 4;
        // Parsing stops early at a character that is no hex digit, as in 12G4, so the end is
        // checked as well as the error.
        return error == std::errc() && end == first + 4;
    }

    bool Unicode(std::string& out) {
        std::uint32_t point = 0;
        if (!Hex4(point)) {
            return false;
        }
        if (point >= 0xD800 && point <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        } else if (point >= 0xDC00 && point <= 0xDFFF) {
            return false;
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
        return true;
    }

    // Well-formed UTF-8: no overlong forms, surrogates or points past U+10FFFF.
    static bool ValidUtf8(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
            const unsigned char lead = byte(i);
            if (lead < 0x80) {
                ++i;
                continue;
            }
            std::size_t length = 0;
            std::uint32_t point = 0;
            // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up would pass U+10FFFF;
            // together with stray continuation bytes they end in the last branch.
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2;
                point = lead & 0x1F;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
                point = lead & 0x0F;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
                point = lead & 0x07;
            } else {
                return false;
            }
            if (i + length > text.size()) {
                return false;
            }
            for (std::size_t k = 1; k < length; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80) {
                    return false;
                }
                point = (point << 6) | (byte(i + k) & 0x3F);
            }
            // The lead byte alone does not settle this: E0 80 80 decodes to 0, below the 0x800
            // that three bytes must reach, and F4 90 80 80 to 0x110000, past the last point.
            const std::uint32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
            if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
                return false;
            }
            i += length;
        }
        return true;
    }

    // Moves only on a match, so callers can try one character after another at the same place.
    bool Take(char c) {
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }

    void SkipSpace() {
        // One comparison in the usual case: no space at all.
        while (
            _at < _text.size() && static_cast<unsigned char>(_text[_at]) <= ' ' &&
            (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
            ++_at;
        }
    }

    std::string_view _text;
    Visitor& _visit;
    std::size_t _at = 0;
    std::vector<JsonStep> _path;
    // Escaped keys unescaped, one per depth, so the path's views stay put.
    std::array<std::string, kMaxDepth> _keys;
    std::string _scratch;
};

}  // namespace

// ---- Leaderboard answers ------------------------------------------------------------------

std::optional<ScannedAnswer> ScanLeaderboardAnswer(std::string_view text) {
    ScannedAnswer answer;
    // The visitor cannot stop the scan, so a wrong type is remembered and judged at the end.
    bool wellTyped = true;
    auto visit = [&](const std::vector<JsonStep>& path, const JsonValue& value) {
        ++answer.Values;
        // A path of one step is the "rows" member itself, one of two steps an element of it. Array
        // elements have an empty key, so a top-level array matches none of these names.
        if (path.size() == 1 && path[0].Key == "rows") {
            const auto* open = std::get_if<JsonOpen>(&value);
            wellTyped = wellTyped && open != nullptr && open->Array;
        } else if (path.size() == 2 && path[0].Key == "rows") {
            const auto* open = std::get_if<JsonOpen>(&value);
            wellTyped = wellTyped && open != nullptr && !open->Array;
            ++answer.Rows;
        } else if (path.size() == 1 && path[0].Key == "count") {
            const auto* count = std::get_if<std::int64_t>(&value);
            wellTyped = wellTyped && count != nullptr;
            // If "count" appears twice, the later one stands.
            answer.Count = count ? std::optional(*count) : std::nullopt;
        } else if (path.size() == 2 && path[0].Key == "own" && path[1].Key == "rank") {
            // Unlike "count", a rank that is null or of another type does not refuse the answer;
            // the field just stays empty.
            if (const auto* rank = std::get_if<std::int64_t>(&value)) {
                answer.OwnRank = *rank;
            }
        }
    };
    const bool complete = Scanner<decltype(visit)>(text, visit).Run();
    if (!complete || !wellTyped) {
        return std::nullopt;
    }
    return answer;
}

// Containers count as values too: [1,{"a":2}] gives 4, the array, the 1, the object and the 2.
std::optional<std::size_t> ScanJsonValues(std::string_view text) {
    std::size_t values = 0;
    auto visit = [&](const std::vector<JsonStep>&, const JsonValue&) { ++values; };
    if (!Scanner<decltype(visit)>(text, visit).Run()) {
        return std::nullopt;
    }
    return values;
}

}  // namespace deepvein::backend::bench
