/*
 * Reads player document text straight into a PlayerDocument in one forward pass, steered by the
 * field tables. ScanPlainPlayerDocument checks the size and hands the text to a Scanner, whose
 * Fields and Field call each other down through nested sections until a leaf reader takes a value.
 * The readers share one cursor. On success it stands just past the token read; after a failure it
 * may stand in the middle of one, so a false result has to travel up to the top. The range check
 * comes last, on the filled document.
 */
#include "protocol/PlayerDocumentSchemaScan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "protocol/PlayerDocumentFields.h"
#include "protocol/PlayerDocumentRanges.h"
#include "protocol/PlayerDocumentSchema.h"

namespace deepvein::protocol {
namespace {

// Reads JSON text by the schema. Every reader returns false for "not sure", after which the
// whole scan gives up: no reader ever has to explain itself.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }

    // One section by its field table, members in the order written; an unknown or repeated key
    // gives up.
    template <class Section>
    bool Fields(Section& target) {
        if (!Take('{')) {
            return false;
        }
        // The empty object is settled here because the loop below demands a key first. That same
        // demand turns down a comma before the closing brace.
        if (Take('}')) {
            return true;
        }
        std::uint32_t seen = 0;  // one bit a field: no section has 32
        do {
            std::string_view key;
            if (!PlainString(key) || !Take(':')) {
                return false;
            }
            bool found = false;
            bool read = false;
            std::uint32_t bit = 1;
            // The bit moves on for each visited field, matched or not, so it marks the field's
            // place in the table: the third field has bit 4. An unknown key leaves `read` false,
            // and so does a key whose bit is already set, so one test after the visit covers both.
            VisitFields(target, [&](std::string_view name, auto& member, FieldBounds bounds) {
                if (!found && name == key) {
                    found = true;
                    read = (seen & bit) == 0 && Field(member, bounds);
                    seen |= bit;
                }
                bit <<= 1;
            });
            if (!read) {
                return false;
            }
        } while (Take(','));
        // Fields that never appeared are not an error here: they keep the values the target was
        // created with.
        return Take('}');
    }

    template <class T>
    bool Field(T& member, FieldBounds bounds) {
        if constexpr (HasFieldTable<T>) {
            return Fields(member);
        } else if constexpr (std::is_same_v<T, std::vector<MinerSync>>) {
            // A repeated "Miners" never gets here, so the list starts empty.
            return Array([&] { return Fields(member.emplace_back()); });
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            // Max is the highest enumeration value, so the count is one more: a Max of 3 allows 0
            // to 3. A plain integer is held only to the 32-bit range at this point.
            return bounds.Enumeration ? Enum(member, static_cast<std::int32_t>(bounds.Max + 1))
                                      : Int32(member);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return Int64(member);
        } else if constexpr (std::is_same_v<T, double>) {
            return Double(member);
        } else if constexpr (std::is_same_v<T, bool>) {
            return Bool(member);
        } else if constexpr (std::is_same_v<T, protocol::OptionalString>) {
            return OptionalString(member);
        } else {
            // A member type without a branch of its own stops the build here instead of being
            // misread at run time. The types are written with protocol:: because inside this class
            // the bare names mean the methods.
            static_assert(std::is_same_v<T, protocol::Timestamp>);
            return Timestamp(member);
        }
    }

    // The element reader does its own storing. If one fails midway, the elements already added
    // stay in the member, so the caller has to drop the whole document.
    template <class ElementFn>
    bool Array(ElementFn&& element) {
        if (!Take('[')) {
            return false;
        }
        if (Take(']')) {
            return true;
        }
        do {
            if (!element()) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }

    bool Bool(bool& target) {
        SkipSpace();
        if (Word("true")) {
            target = true;
            return true;
        }
        if (Word("false")) {
            target = false;
            return true;
        }
        return false;
    }

    // null and "" stay apart: the first empties the optional, the second stores an empty string.
    bool OptionalString(std::optional<std::string>& target) {
        SkipSpace();
        if (Word("null")) {
            target = std::nullopt;
            return true;
        }
        std::string_view text;
        if (!PlainString(text)) {
            return false;
        }
        target = std::string(text);
        return true;
    }

    bool Timestamp(protocol::Timestamp& target) {
        std::string_view text;
        if (!PlainString(text)) {
            return false;
        }
        const auto timestamp = ParseTimestamp(text);
        if (!timestamp) {
            return false;
        }
        target = *timestamp;
        return true;
    }

    bool Int64(std::int64_t& target) { return Integer(target); }

    bool Int32(std::int32_t& target) {
        // Read wide first, so that 2147483648 is seen as too large and not wrapped by the cast.
        std::int64_t number = 0;
        if (!Integer(number) || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        target = static_cast<std::int32_t>(number);
        return true;
    }

    bool Enum(std::int32_t& target, std::int32_t count) {
        std::int32_t value = 0;
        if (!Int32(value) || value < 0 || value >= count) {
            return false;
        }
        target = value;
        return true;
    }

    // Any finite number; a whole one is read as an integer first, as the parser does.
    bool Double(double& target) {
        SkipSpace();
        const char* start = _at;
        std::int64_t whole = 0;
        if (Integer(whole)) {
            target = static_cast<double>(whole);
            return true;
        }
        // Not a short integer: a fraction or an exponent form, or nothing to be sure of.
        _at = start;
        if (_at != _end && *_at == '-') {
            ++_at;
        }
        // A whole number that Integer refused for its length stops here too: nineteen digits with
        // neither a point nor an exponent give up, while 1.5 and 2e3 go on.
        if (!Digits(true) || _at == _end || (*_at != '.' && *_at != 'e' && *_at != 'E')) {
            return false;
        }
        if (*_at == '.') {
            ++_at;
            if (!Digits(false)) {
                return false;
            }
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            if (!Digits(false)) {
                return false;
            }
        }
        double value = 0.0;
        // from_chars is laxer than JSON and would take `01.5` or `1.`, which is why the shape is
        // checked by hand first. It must then use up exactly that token; 1e999 comes back as a
        // range error.
        const auto [end, error] = std::from_chars(start, _at, value);
        if (error != std::errc() || end != _at || !std::isfinite(value)) {
            return false;
        }
        target = value;
        return true;
    }

private:
    // These four are all the whitespace JSON allows; isspace would also let a form feed or
    // vertical tab through.
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    // Leading space is consumed even on a mismatch but the character is not, so callers can try
    // one character after another, as Fields does with '}' before its first key.
    bool Take(char c) {
        SkipSpace();
        if (_at == _end || *_at != c) {
            return false;
        }
        ++_at;
        return true;
    }

    // A mismatch leaves the cursor alone, so Bool can try "false" after "true". What follows the
    // word is not looked at: `truex` passes here, and the x then fails the caller's search for a
    // comma or closing bracket.
    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() ||
            std::string_view(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    // A string of printable ASCII without escapes, as it stands in the text.
    bool PlainString(std::string_view& text) {
        if (!Take('"')) {
            return false;
        }
        const char* start = _at;
        while (_at != _end && *_at != '"') {
            // Bytes from 0x80 up, which make up multi-byte UTF-8, are above 0x7e after the cast
            // and give up here.
            const auto c = static_cast<unsigned char>(*_at);
            if (c < 0x20 || c > 0x7e || c == '\\') {
                return false;
            }
            ++_at;
        }
        if (_at == _end) {
            return false;
        }
        // The view borrows from the scanned text, so a reader that keeps the string has to copy
        // it, as OptionalString does.
        text = std::string_view(start, static_cast<std::size_t>(_at - start));
        ++_at;
        return true;
    }

    // "0" or digits not starting with 0 (`leading`), else at least one digit.
    bool Digits(bool leading) {
        const char* start = _at;
        while (_at != _end && *_at >= '0' && *_at <= '9') {
            ++_at;
        }
        if (_at == start) {
            return false;
        }
        // With `leading` set, 0 and 10 pass and 007 does not. Fraction and exponent digits may
        // start with zeros, as in 1.05 or 1e05.
        return !leading || *start != '0' || _at - start == 1;
    }

    // An integer token of at most 18 digits, so it fits whatever its sign; not the whole part
    // of a fraction or an exponent form.
    bool Integer(std::int64_t& target) {
        SkipSpace();
        const bool negative = _at != _end && *_at == '-';
        if (negative) {
            ++_at;
        }
        const char* digits = _at;
        if (!Digits(true) || _at - digits > 18) {
            return false;
        }
        // For 12.5 the digits 12 are read and the point then gives up. Double goes back to its own
        // start and reads the number again; in an integer field this ends the scan.
        if (_at != _end && (*_at == '.' || *_at == 'e' || *_at == 'E')) {
            return false;
        }
        std::int64_t value = 0;
        for (const char* d = digits; d != _at; ++d) {
            value = value * 10 + (*d - '0');
        }
        target = negative ? -value : value;
        return true;
    }

    // Never passes _end. It is compared with _end before a byte is read, since a string_view has
    // no terminating zero to stop at.
    const char* _at = nullptr;
    const char* _end = nullptr;
};

}  // namespace

std::optional<PlayerDocument> ScanPlainPlayerDocument(std::string_view text) {
    if (text.size() > kMaxPlayerDocumentBytes) {
        return std::nullopt;
    }
    Scanner scanner(text);
    PlayerDocument document;
    // AtEnd refuses anything but whitespace after the closing brace. The ranges are checked only
    // once the whole text has been read, as a half-filled document would tell nothing.
    if (!scanner.Fields(document) || !scanner.AtEnd() ||
        !CheckPlayerDocumentRanges(document).Ok()) {
        return std::nullopt;
    }
    return document;
}

}  // namespace deepvein::protocol
