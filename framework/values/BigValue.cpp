#include "framework/values/BigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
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

// x * 10^k with as few roundings as the range allows; saturates to 0 or infinity.
double ScaleByPow10(double x, std::int64_t k) {
    if (k > 0) {
        if (k > kPow10Max - kPow10Min) {
            return std::copysign(kInf, x);
        }
        if (k > kPow10Max) {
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
        if (k < -kPow10Max) {
            x /= Pow10(kPow10Max);
            k += kPow10Max;
        }
        return x / Pow10(static_cast<std::int32_t>(-k));
    }
    return x;
}

// floor(log10(a)) for a finite a > 0, without calling log10 on the hot path.
std::int32_t DecimalExponent(double a) {
    const int binary = std::ilogb(a);
    // log10(2) * binary undershoots floor(log10(a)) by at most one.
    auto k = static_cast<std::int32_t>(std::floor(binary * 0.30102999566398120));
    if (k + 1 <= kPow10Max && a >= Pow10(k + 1)) {
        ++k;
    }
    return k;
}

void ThrowFormatError(std::string_view text) {
    throw BigValueFormatError("not a number: \"" + std::string(text) + "\"");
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

// The power of ten of the leading digit of a decimal text that from_chars accepted.
std::int64_t DecimalMagnitude(std::string_view text) {
    const std::size_t exponentAt = text.find_first_of("eE");
    std::int64_t exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (error == std::errc::result_out_of_range) {
            exponent = digits.front() == '-' ? std::numeric_limits<std::int64_t>::min() / 2
                                             : std::numeric_limits<std::int64_t>::max() / 2;
        }
        text = text.substr(0, exponentAt);
    }
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::size_t firstNonZero = text.find_first_of("123456789");
    if (firstNonZero == std::string_view::npos) {
        return std::numeric_limits<std::int64_t>::min() / 2;
    }
    const auto position = static_cast<std::int64_t>(firstNonZero);
    const auto pointAt = static_cast<std::int64_t>(point);
    return exponent + (position < pointAt ? pointAt - position - 1 : pointAt - position);
}

double ParseDouble(std::string_view original) {
    std::string_view text = Trim(original);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity") {
        return negative ? -kInf : kInf;
    }
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Only plain decimal digits from here: no second sign, no hex, no inf/nan spellings.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        ThrowFormatError(original);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range still names a number: it reads as an infinity or zero, like a double does.
    if (end != text.data() + text.size() ||
        (error != std::errc{} && error != std::errc::result_out_of_range)) {
        ThrowFormatError(original);
    }
    if (error == std::errc::result_out_of_range) {
        value = DecimalMagnitude(text) < 0 ? 0.0 : kInf;
    }
    return negative ? -value : value;
}

std::int64_t ParseExponent(std::string_view original) {
    std::string_view text = Trim(original);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            ThrowFormatError(original);
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        ThrowFormatError(original);
    }
    return value;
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
    return std::isinf(mantissa_);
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
    if (mantissa_ == 0.0 || !std::isfinite(mantissa_)) {
        return mantissa_;
    }
    return ScaleByPow10(mantissa_, exponent_);
}

BigValue BigValue::AddSlow(double sum, std::int64_t exponent) {
    // Normalize covers NaN, the infinities, cancellation and a carry into the top exponent.
    return Normalize(sum, exponent);
}

BigValue BigValue::MultiplySlow(const BigValue& a, const BigValue& b) {
    const double product = a.mantissa_ * b.mantissa_;
    if (product == 0.0 || !std::isfinite(product)) {
        return Normalize(product, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_add_overflow(a.exponent_, b.exponent_, &exponent)) {
        if (a.exponent_ < 0) {
            return {};
        }
        return product > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    return Normalize(product, exponent);
}

BigValue BigValue::DivideSlow(const BigValue& a, const BigValue& b) {
    if (b.mantissa_ == 0.0) {
        if (a.mantissa_ == 0.0 || a.IsNaN()) {
            return NaN();
        }
        return a.mantissa_ > 0 ? PositiveInfinity() : NegativeInfinity();
    }
    const double quotient = a.mantissa_ / b.mantissa_;
    if (quotient == 0.0 || !std::isfinite(quotient)) {
        return Normalize(quotient, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_sub_overflow(a.exponent_, b.exponent_, &exponent)) {
        if (a.exponent_ < 0) {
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
    if (!std::isfinite(mantissa_)) {
        return Normalize(std::pow(mantissa_, static_cast<double>(power)), 0);
    }
    if (mantissa_ == 0.0) {
        return power > 0 ? BigValue() : PositiveInfinity();
    }
    std::uint64_t remaining =
        power < 0 ? ~static_cast<std::uint64_t>(power) + 1 : static_cast<std::uint64_t>(power);
    const bool odd = (remaining & 1u) != 0;
    const bool negate = mantissa_ < 0 && odd;
    // Up to this power a double holds |mantissa|^power outright (10^300 is below its top),
    // so libm's pow gives the mantissa in one rounding.
    constexpr std::int64_t kDirectPower = 300;
    std::int64_t exponent = 0;
    if (power >= -kDirectPower && power <= kDirectPower &&
        !__builtin_mul_overflow(exponent_, power, &exponent)) {
        const BigValue result =
            Normalize(std::pow(std::fabs(mantissa_), static_cast<double>(power)), exponent);
        return negate ? -result : result;
    }
    // Beyond it, square-and-multiply on normalised values: about log2(power) roundings, and
    // the exponent may run over the whole 64-bit range.
    BigValue base{Raw{}, std::fabs(mantissa_), exponent_};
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

std::string BigValue::ToString() const {
    if (IsNaN()) {
        return "NaN";
    }
    if (IsInfinity()) {
        return mantissa_ > 0 ? "Infinity" : "-Infinity";
    }
    if (mantissa_ == 0.0) {
        return "0";
    }
    // Within this window a double holds the value, and its own text is what callers parse.
    if (exponent_ >= -6 && exponent_ <= 20) {
        return detail::FormatGeneral(ToDouble());
    }
    char buffer[detail::kGeneralMaxLength + 24];
    std::size_t length = detail::FormatGeneralTo(buffer, mantissa_);
    buffer[length++] = 'E';
    if (exponent_ >= 0) {
        buffer[length++] = '+';
    }
    length = static_cast<std::size_t>(
        std::to_chars(buffer + length, buffer + sizeof buffer, exponent_).ptr - buffer);
    return std::string(buffer, length);
}

BigValue BigValue::Parse(std::string_view text) {
    const std::size_t split = text.find('e');
    if (split == std::string_view::npos) {
        return BigValue(ParseDouble(text));
    }
    const double mantissa = ParseDouble(text.substr(0, split));
    const std::int64_t exponent = ParseExponent(text.substr(split + 1));
    return BigValue(mantissa, exponent);
}

}  // namespace deepvein
