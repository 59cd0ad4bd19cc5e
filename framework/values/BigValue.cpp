#include "framework/values/BigValue.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "framework/values/Pow10Table.h"
#include "framework/values/ShortestDouble.h"

namespace deepvein {
namespace {

using detail::kPow10Max;
using detail::kPow10Min;
using detail::Pow10;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Where infinity is held; see BigValue::kInfinityExponent.
constexpr std::int64_t kTopExponent = std::numeric_limits<std::int64_t>::max();

// x * 10^k with as few roundings as the range allows; saturates to 0 or infinity.
double ScaleByPow10(double x, std::int64_t k) {
    if (k > 0) {
        if (k > kPow10Max - kPow10Min) {
            return std::copysign(kInf, x);
        }
        // Up to two steps: a tiny x may need all of 10^631 to come back into range.
        while (k > kPow10Max) {
            x *= Pow10(kPow10Max);
            k -= kPow10Max;
        }
        return x * Pow10(static_cast<std::int32_t>(k));
    }
    if (k < 0) {
        if (k < -(kPow10Max - kPow10Min)) {
            return std::copysign(0.0, x);
        }
        // Dividing by an exact power is one rounding; multiplying by 10^-k would be two.
        while (k < -kPow10Max) {
            x /= Pow10(kPow10Max);
            k += kPow10Max;
        }
        return x / Pow10(static_cast<std::int32_t>(-k));
    }
    return x;
}

// The power of two of a finite a > 0, read from its bits (ilogb is a library call).
int BinaryExponent(double a) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    return biased != 0 ? biased - 1023 : std::ilogb(a);
}

// floor(log10(a)) for a finite a > 0, give or take one that the caller corrects.
std::int32_t DecimalExponent(double a) {
    // 78913 / 2^18 is log10(2) to six digits, plenty over the 2100 binary exponents.
    const std::int32_t k = (BinaryExponent(a) * 78913) >> 18;
    // Added rather than branched on: which way it goes depends on the digits, so a branch
    // would be mispredicted half the time.
    const double next = k + 1 <= kPow10Max ? Pow10(k + 1) : kInf;
    return k + (a >= next ? 1 : 0);
}

[[noreturn]] void ThrowFormatError(std::string_view text) {
    throw BigValueFormatError("not a number: \"" + std::string(text) + "\"");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    constexpr std::int64_t kNormalLow = -307;
    constexpr std::int64_t kHigh = 308;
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
    return BigValue(ScaleByPow10(decimal.mantissa, decimal.exponent));
}

}  // namespace

BigValue::BigValue(double mantissa, std::int64_t exponent)
    : BigValue(Normalize(mantissa, exponent)) {}

BigValue::BigValue(double value) : BigValue(Normalize(value, 0)) {}

BigValue::BigValue(BigDoubleStruct stored)
    : BigValue(Normalize(stored.Mantissa, stored.Exponent)) {}

BigValue BigValue::NaN() {
    return {Raw{}, std::numeric_limits<double>::quiet_NaN(), 0};
}

BigValue BigValue::PositiveInfinity() {
    return {Raw{}, kInf, kInfinityExponent};
}

BigValue BigValue::NegativeInfinity() {
    return {Raw{}, -kInf, kInfinityExponent};
}

bool BigValue::IsInfinity() const {
    return std::isinf(_mantissa);
}

BigValue BigValue::Normalize(double mantissa, std::int64_t exponent) {
    if (mantissa == 0.0) {
        return {};  // also turns -0 into the one zero
    }
    if (!std::isfinite(mantissa)) {
        if (std::isnan(mantissa)) {
            return NaN();
        }
        return mantissa > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    const double magnitude = std::fabs(mantissa);
    if (magnitude >= 1.0 && magnitude < 10.0) {
        if (exponent == kInfinityExponent) {
            return mantissa > 0 ? PositiveInfinity() : NegativeInfinity();
        }
        return {Raw{}, mantissa, exponent};
    }
    std::int32_t shift = DecimalExponent(magnitude);
    double scaled = ScaleByPow10(mantissa, -shift);
    // One rounding can still land on 10 or just under 1.
    if (std::fabs(scaled) >= 10.0) {
        scaled /= 10.0;
        ++shift;
    } else if (std::fabs(scaled) < 1.0) {
        scaled *= 10.0;
        --shift;
    }
    std::int64_t result = 0;
    if (__builtin_add_overflow(exponent, std::int64_t{shift}, &result) ||
        result == kInfinityExponent) {
        if (shift < 0) {
            return {};
        }
        return mantissa > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    return {Raw{}, scaled, result};
}

double BigValue::ToDouble() const {
    if (_mantissa == 0.0 || !std::isfinite(_mantissa)) {
        return _mantissa;
    }
    return ScaleByPow10(_mantissa, _exponent);
}

BigValue BigValue::AddSlow(double sum, std::int64_t exponent) {
    // Normalize covers NaN, the infinities, cancellation and a carry into the top exponent.
    return Normalize(sum, exponent);
}

BigValue BigValue::MultiplySlow(const BigValue& a, const BigValue& b) {
    const double product = a._mantissa * b._mantissa;
    if (product == 0.0 || !std::isfinite(product)) {
        return Normalize(product, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_add_overflow(a._exponent, b._exponent, &exponent)) {
        if (a._exponent < 0) {
            return {};
        }
        return product > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    return Normalize(product, exponent);
}

BigValue BigValue::DivideSlow(const BigValue& a, const BigValue& b) {
    if (b._mantissa == 0.0) {
        if (a._mantissa == 0.0 || a.IsNaN()) {
            return NaN();
        }
        return a._mantissa > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    const double quotient = a._mantissa / b._mantissa;
    if (quotient == 0.0 || !std::isfinite(quotient)) {
        return Normalize(quotient, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_sub_overflow(a._exponent, b._exponent, &exponent)) {
        if (a._exponent < 0) {
            return {};
        }
        return quotient > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    if (std::fabs(quotient) < 1.0) {
        if (exponent == INT64_MIN) {
            return {};
        }
        return Normalize(quotient * 10.0, exponent - 1);
    }
    return Normalize(quotient, exponent);
}

BigValue BigValue::Pow(std::int64_t power) const {
    if (power == 0) {
        return BigValue(1.0);
    }
    if (!std::isfinite(_mantissa)) {
        return Normalize(std::pow(_mantissa, static_cast<double>(power)), 0);
    }
    if (_mantissa == 0.0) {
        return power > 0 ? BigValue() : PositiveInfinity();
    }
    std::uint64_t remaining =
        power < 0 ? ~static_cast<std::uint64_t>(power) + 1 : static_cast<std::uint64_t>(power);
    const bool odd = (remaining & 1u) != 0;
    const bool negate = _mantissa < 0 && odd;
    // While |mantissa|^power stays within 2^±1000 a double holds it outright;
    // |mantissa| < 2^(ilogb + 1) bounds it cheaply.
    const auto binaryDigits = static_cast<std::uint64_t>(BinaryExponent(std::fabs(_mantissa)) + 1);
    std::int64_t exponent = 0;
    if (remaining <= 1000 && remaining * binaryDigits <= 1000 &&
        !__builtin_mul_overflow(_exponent, power, &exponent)) {
        // libm's pow gives |mantissa|^power in one rounding, and dividing by an exact power
        // of ten keeps a whole result's digits (3^20 must print as 3486784401). A multiply
        // by the reciprocal would be quicker but one rounding off now and then.
        const double value = std::pow(std::fabs(_mantissa), static_cast<double>(power));
        std::int32_t shift = DecimalExponent(value);
        double scaled = ScaleByPow10(value, -shift);
        if (scaled >= 10.0) {
            scaled /= 10.0;
            ++shift;
        } else if (scaled < 1.0) {
            scaled *= 10.0;
            --shift;
        }
        std::int64_t total = 0;
        if (__builtin_add_overflow(exponent, std::int64_t{shift}, &total) ||
            total == kInfinityExponent) {
            const BigValue result = Normalize(value, exponent);
            return negate ? -result : result;
        }
        return {Raw{}, negate ? -scaled : scaled, total};
    }
    // Beyond it, square-and-multiply on normalised values: about log2(power) roundings, and
    // the exponent may run over the whole 64-bit range.
    BigValue base{Raw{}, std::fabs(_mantissa), _exponent};
    BigValue result(1.0);
    while (true) {
        if ((remaining & 1u) != 0) {
            result = result * base;
        }
        remaining >>= 1;
        if (remaining == 0 || result.IsInfinity() || result.IsZero()) {
            break;
        }
        base = base * base;
    }
    if (power < 0) {
        result = BigValue(1.0) / result;
    }
    return negate ? -result : result;
}

std::size_t BigValue::ToChars(std::span<char> out) const {
    assert(out.size() >= kMaxTextLength);
    char* const begin = out.data();
    if (IsNaN()) {
        std::memcpy(begin, "NaN", 3);
        return 3;
    }
    if (IsInfinity()) {
        return _mantissa > 0 ? (std::memcpy(begin, "Infinity", 8), 8)
                             : (std::memcpy(begin, "-Infinity", 9), 9);
    }
    if (_mantissa == 0.0) {
        *begin = '0';
        return 1;
    }
    // Within this window a double holds the value, and its own text is what callers parse:
    // the mantissa's own shortest digits with the point moved, since converting to a double
    // first would print some whole numbers as 86847.99999999999.
    if (_exponent >= -6 && _exponent <= 20) {
        const detail::DecimalDigits digits = detail::ShortestDigits(_mantissa);
        return detail::WriteGeneral(begin, digits, digits.exponent + _exponent);
    }
    // Otherwise "d.ddd": the digits land one place right, then the first moves before the
    // point.
    char* write = begin;
    if (_mantissa < 0) {
        *write++ = '-';
    }
    const std::size_t count = detail::MantissaDigits(std::fabs(_mantissa), write + 1);
    write[0] = write[1];
    write[1] = '.';
    write += count > 1 ? count + 1 : 1;
    *write++ = 'E';
    auto magnitude = static_cast<std::uint64_t>(_exponent);
    if (_exponent >= 0) {
        *write++ = '+';
    } else {
        *write++ = '-';
        magnitude = ~magnitude + 1;
    }
    return static_cast<std::size_t>(detail::WriteDecimal(write, magnitude) - begin);
}

NumberText BigValue::ToText() const {
    NumberText text;
    text.SetSize(ToChars(text.Buffer()));
    return text;
}

std::string BigValue::ToString() const {
    char buffer[kMaxTextLength];
    return std::string(buffer, ToChars(buffer));
}

BigValue BigValue::Parse(std::string_view text) {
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
        if (__builtin_add_overflow(mantissa._exponent, exponent, &total)) {
            return exponent < 0 ? BigValue()
                                : (mantissa.IsNegative() ? NegativeInfinity() : PositiveInfinity());
        }
        return BigValue(mantissa._mantissa, total);
    }
    return mantissa;
}

}  // namespace deepvein
