#include "framework/values/BigValueParser.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "framework/values/Pow10Table.h"

namespace deepvein::detail {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kTopExponent = std::numeric_limits<std::int64_t>::max();
// Where a double reading of the digits stands as read: below it a double loses digits,
// above it a double is an infinity.
constexpr std::int64_t kNormalLow = -307;
constexpr std::int64_t kHigh = 308;

[[noreturn]] void ThrowFormatError(std::string_view text) {
    throw BigValueFormatError("not a number: \"" + std::string(text) + "\"");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// digits / 10^places rounded to the nearest double (halves to even), for digits holding
// exactly places + 1 significant digits, so the quotient lies in [1, 10].
double MantissaOf(std::uint64_t digits, int places) {
    const double guess = static_cast<double>(digits) / Pow10(places);
    if (digits <= (1ull << 53)) {
        return guess;  // both operands exact: the division is the one rounding
    }
    // Two roundings put the guess within an ulp or so of the answer; step it until the
    // exact quotient sits between the midpoints to its neighbours, compared in integers.
    const Wide scale = kPow10Whole[places];
    double candidate = guess;
    while (true) {
        const auto bits = std::bit_cast<std::uint64_t>(candidate);
        const auto binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // 0..3
        const std::uint64_t significand = (bits & ((1ull << 52) - 1)) | (1ull << 52);
        const bool odd = (significand & 1) != 0;
        // candidate = significand * 2^(binaryExponent - 52); both sides times 2^(53 - e).
        const Wide value = static_cast<Wide>(digits) << (53 - binaryExponent);
        const Wide above = static_cast<Wide>(2 * significand + 1) * scale;
        if (value > above || (value == above && odd)) {
            candidate = std::bit_cast<double>(bits + 1);
            continue;
        }
        // At a power of two the neighbour below is half as far.
        const bool atPowerOfTwo = significand == (1ull << 52);
        const Wide lowSide = atPowerOfTwo ? value << 1 : value;
        const Wide below =
            static_cast<Wide>(atPowerOfTwo ? 4 * significand - 1 : 2 * significand - 1) * scale;
        if (lowSide < below || (lowSide == below && odd)) {
            candidate = std::bit_cast<double>(bits - 1);
            continue;
        }
        return candidate;
    }
}

// ---------------------------------------------------------------------------------------------
// The general reader.
// ---------------------------------------------------------------------------------------------

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return true;
}

// A signed whole number, a leading "+" allowed; false when the text is not one or overflows.
bool ReadInteger(std::string_view text, std::int64_t& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// A number read straight into mantissa and power of ten, without passing through a double,
// so the shortest digits of a mantissa always read back to that very mantissa.
struct Decimal {
    double mantissa = 0.0;  // signed, 1 <= |mantissa| < 10, or 0 / an infinity / NaN
    std::int64_t exponent = 0;
};

// Reads [sign] digits [. digits] [E [sign] digits], or the words Infinity and NaN in any case.
// Exponents past the 64-bit range saturate to infinity or zero.
Decimal ReadDecimal(std::string_view original) {
    std::string_view text = Trim(original);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoringCase(text, "Infinity")) {
        return {negative ? -kInf : kInf, kTopExponent};
    }
    if (EqualsIgnoringCase(text, "NaN")) {
        return {std::numeric_limits<double>::quiet_NaN(), 0};
    }
    std::size_t at = 0;
    const std::size_t wholeStart = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    const std::string_view whole = text.substr(wholeStart, at - wholeStart);
    std::string_view fraction;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
        }
        fraction = text.substr(fractionStart, at - fractionStart);
    }
    if (whole.empty() && fraction.empty()) {
        ThrowFormatError(original);
    }
    std::int64_t written = 0;
    bool saturated = false;
    if (at < text.size() && text[at] == 'E') {
        std::string_view digits = text.substr(at + 1);
        const bool negativeWritten = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            digits.remove_prefix(1);
        }
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            ThrowFormatError(original);
        }
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), written);
        if (error == std::errc::result_out_of_range) {
            // Digits past the 64-bit range still name a number, as they would for a double.
            saturated = true;
        }
        if (negativeWritten) {
            written = saturated ? std::numeric_limits<std::int64_t>::min() : -written;
        } else if (saturated) {
            written = std::numeric_limits<std::int64_t>::max();
        }
        at = text.size();
    }
    if (at != text.size()) {
        ThrowFormatError(original);
    }

    // The significant digits as "d.ddd", the first of them at 10^position; a stack buffer
    // holds any ordinary number, longer texts spill to the heap.
    std::int64_t position = static_cast<std::int64_t>(whole.size()) - 1;
    char local[64];
    std::string spill;
    char* digits = local;
    const std::size_t capacity = whole.size() + fraction.size() + 2;
    if (capacity > sizeof local) {
        spill.resize(capacity);
        digits = spill.data();
    }
    std::size_t count = 0;
    for (std::string_view part : {whole, fraction}) {
        for (char c : part) {
            if (count == 0 && c == '0') {
                --position;
                continue;
            }
            digits[count++] = c;
            if (count == 1) {
                digits[count++] = '.';
            }
        }
    }
    if (count == 0) {
        return {};
    }
    std::int64_t exponent = 0;
    if (saturated || __builtin_add_overflow(position, written, &exponent)) {
        return written < 0 ? Decimal{} : Decimal{negative ? -kInf : kInf, kTopExponent};
    }
    double mantissa = 0.0;
    std::from_chars(digits, digits + count, mantissa);
    if (mantissa >= 10.0) {  // 9.99...9 rounded up
        mantissa = 1.0;
        if (__builtin_add_overflow(exponent, 1, &exponent)) {
            return {negative ? -kInf : kInf, kTopExponent};
        }
    }
    return {negative ? -mantissa : mantissa, exponent};
}

// What a double can hold of a decimal: beyond its range a double reading gives an infinity
// or zero, and below its normal range it loses digits; inside it the decimal stands as read.
BigValue AsDoubleWould(const Decimal& decimal) {
    if (decimal.mantissa == 0.0 || !std::isfinite(decimal.mantissa) ||
        (decimal.exponent >= kNormalLow && decimal.exponent < kHigh)) {
        return BigValue(decimal.mantissa, decimal.exponent);
    }
    if (decimal.exponent > kHigh) {
        return BigValue(std::copysign(kInf, decimal.mantissa));
    }
    if (decimal.exponent < kNormalLow - 17) {
        return BigValue(0.0);
    }
    return BigValue(BigValue(decimal.mantissa, decimal.exponent).ToDouble());
}

// The significant digits read so far as one integer, and the power of ten of the last one.
struct Significand {
    std::uint64_t digits = 0;
    int count = 0;
    std::int64_t scale = 0;
};

// Eight digit characters, little-endian in a word, as their value: pairs, then fours, then
// the whole, one multiply each.
std::uint32_t EightDigits(std::uint64_t chunk) {
    chunk -= 0x3030303030303030ull;
    chunk = chunk * 10 + (chunk >> 8);
    chunk = ((chunk & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
             ((chunk >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
            32;
    return static_cast<std::uint32_t>(chunk);
}

// How many of the eight chars, first one in the low byte, are digits before the first that
// is not. Per byte and without carries between bytes: the high nibble must be 3 and the low
// one at most 9.
int LeadingDigits(std::uint64_t chunk) {
    const std::uint64_t notDigit =
        ((chunk & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull) |
        (((chunk & 0x0F0F0F0F0F0F0F0Full) + 0x0606060606060606ull) & 0x1010101010101010ull);
    return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The value of the first `count` (0..8) digit chars of a chunk.
std::uint64_t FirstDigits(std::uint64_t chunk, int count) {
    if (count <= 1) {
        // No digit, or the one before the point of every scientific text.
        return count == 0 ? 0 : (chunk & 0xF);
    }
    if (count == 8) {
        return EightDigits(chunk);
    }
    // Moved to the top bytes, with zero digits filling in ahead of them.
    const int gap = 8 * (8 - count);
    return EightDigits((chunk << gap) | (0x3030303030303030ull >> (64 - gap)));
}

// The eight chars from `at`, chars past `end` read as zero bytes (not digits).
std::uint64_t LoadEight(const char* at, const char* begin, const char* end) {
    std::uint64_t chunk = 0;
    if (end - at >= 8) {
        std::memcpy(&chunk, at, 8);
    } else if (at != end && end - begin >= 8) {
        // The last eight chars of the text, shifted down to start at `at`.
        std::memcpy(&chunk, end - 8, 8);
        chunk >>= 8 * (8 - (end - at));
    } else {
        for (int i = 0; i < end - at; ++i) {
            chunk |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
        }
    }
    return chunk;
}

// Reads a run of digits into `number`, the ones after the point lowering its scale; false
// past 19 significant digits.
bool ReadDigits(const char*& at, const char* begin, const char* end, Significand& number,
                bool fraction) {
    const std::int64_t step = fraction ? 1 : 0;
    // Leading zeros only move the point.
    for (; number.digits == 0 && at != end && *at == '0'; ++at) {
        number.scale -= step;
    }
    // Every digit from here on is significant: eight at a time while they fit, the body of
    // a long mantissa, then the rest of the run from one more chunk.
    std::uint64_t chunk = LoadEight(at, begin, end);
    while (number.count <= 19 - 8 && LeadingDigits(chunk) == 8) {
        number.digits = number.digits * 100000000 + EightDigits(chunk);
        number.count += 8;
        number.scale -= 8 * step;
        at += 8;
        chunk = LoadEight(at, begin, end);
    }
    const int count = LeadingDigits(chunk);
    if (number.count + count > 19) {
        return false;
    }
    number.digits = number.digits * kPow10Whole[count] + FirstDigits(chunk, count);
    number.count += count;
    number.scale -= count * step;
    at += count;
    return true;
}

}  // namespace

bool ParsePlain(std::string_view text, double& mantissa, std::int64_t& exponent) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    Significand number;
    const char* const wholeStart = at;
    if (!ReadDigits(at, text.data(), end, number, false)) {
        return false;
    }
    bool anyDigit = at != wholeStart;
    if (at != end && *at == '.') {
        const char* const fractionStart = ++at;
        if (!ReadDigits(at, text.data(), end, number, true)) {
            return false;
        }
        anyDigit = anyDigit || at != fractionStart;
    }
    if (!anyDigit) {
        return false;
    }
    std::int64_t written = 0;
    if (at != end) {
        if (*at != 'e') {
            return false;
        }
        ++at;
        const bool negativeWritten = at != end && *at == '-';
        at += at != end && (*at == '-' || *at == '+') ? 1 : 0;
        // Up to eight digits, every exponent in play, from one chunk; longer ones are the
        // general reader's.
        const std::int64_t length = end - at;
        const std::uint64_t chunk = LoadEight(at, text.data(), end);
        if (length == 0 || length > 8 || LeadingDigits(chunk) != length) {
            return false;
        }
        written = static_cast<std::int64_t>(FirstDigits(chunk, static_cast<int>(length)));
        written = negativeWritten ? -written : written;
    }
    if (number.digits == 0) {
        mantissa = 0.0;
        exponent = 0;
        return true;
    }
    std::int64_t position = number.count - 1 + number.scale;
    double magnitude = MantissaOf(number.digits, number.count - 1);
    if (magnitude >= 10.0) {  // 9.99...9 rounded up
        magnitude = 1.0;
        ++position;
    }
    if (position < kNormalLow || position >= kHigh) {
        return false;
    }
    // Both parts are bounded here, so the sum is far from either end of the range.
    mantissa = negative ? -magnitude : magnitude;
    exponent = position + written;
    return true;
}

BigValue ParseGeneral(std::string_view text) {
    const std::size_t split = text.find('e');
    if (split == std::string_view::npos) {
        return AsDoubleWould(ReadDecimal(text));
    }
    const BigValue mantissa = AsDoubleWould(ReadDecimal(text.substr(0, split)));
    std::int64_t exponent = 0;
    if (!ReadInteger(Trim(text.substr(split + 1)), exponent)) {
        ThrowFormatError(text);
    }
    if (!mantissa.IsZero() && !mantissa.IsInfinity() && !mantissa.IsNaN()) {
        std::int64_t total = 0;
        if (__builtin_add_overflow(mantissa.Exponent(), exponent, &total)) {
            return exponent < 0 ? BigValue()
                                : (mantissa.IsNegative() ? BigValue::NegativeInfinity()
                                                         : BigValue::PositiveInfinity());
        }
        return BigValue(mantissa.Mantissa(), total);
    }
    return mantissa;
}

}  // namespace deepvein::detail
