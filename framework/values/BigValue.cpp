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

constexpr std::int64_t kInfinityExponent = std::numeric_limits<std::int64_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Past this many digits the smaller operand cannot move the larger one's mantissa.
constexpr std::uint64_t kMaxAddDigits = 17;
constexpr double kShift[kMaxAddDigits + 1] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,
                                              1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11,
                                              1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};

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

BigValue BigValue::operator-() const {
    return {Raw{}, mantissa_ == 0.0 ? 0.0 : -mantissa_, exponent_};
}

namespace {

// Finishes a sum or product whose mantissa is below 100 in magnitude.
inline BigValue FinishSmall(double mantissa, std::int64_t exponent) {
    const double magnitude = std::fabs(mantissa);
    if (magnitude >= 10.0) {
        std::int64_t next = 0;
        // The largest exponent is where infinity lives.
        if (__builtin_add_overflow(exponent, 1, &next) || next == kInfinityExponent) {
            return mantissa > 0 ? BigValue::PositiveInfinity() : BigValue::NegativeInfinity();
        }
        return BigValue(mantissa / 10.0, next);
    }
    return BigValue(mantissa, exponent);
}

}  // namespace

BigValue operator+(const BigValue& a, const BigValue& b) {
    if (a.mantissa_ == 0.0) {
        return b;
    }
    if (b.mantissa_ == 0.0) {
        return a;
    }
    const double direct = a.mantissa_ + b.mantissa_;
    if (!std::isfinite(direct)) {
        return BigValue::Normalize(direct, 0);  // an infinity or NaN took part
    }
    const bool aLarger = a.exponent_ >= b.exponent_;
    const BigValue& larger = aLarger ? a : b;
    const BigValue& smaller = aLarger ? b : a;
    // Unsigned, so exponents at opposite ends of the range cannot overflow the gap.
    const std::uint64_t gap = static_cast<std::uint64_t>(larger.exponent_) -
                              static_cast<std::uint64_t>(smaller.exponent_);
    if (gap > kMaxAddDigits) {
        return larger;
    }
    const double sum = larger.mantissa_ + smaller.mantissa_ * kShift[gap];
    const double magnitude = std::fabs(sum);
    if (magnitude >= 1.0 && magnitude < 10.0) {
        return {BigValue::Raw{}, sum, larger.exponent_};
    }
    if (magnitude >= 10.0) {
        return FinishSmall(sum, larger.exponent_);
    }
    return BigValue::Normalize(sum, larger.exponent_);  // cancellation
}

BigValue operator-(const BigValue& a, const BigValue& b) {
    return a + (-b);
}

BigValue operator*(const BigValue& a, const BigValue& b) {
    const double product = a.mantissa_ * b.mantissa_;
    if (product == 0.0 || !std::isfinite(product)) {
        return BigValue::Normalize(product, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_add_overflow(a.exponent_, b.exponent_, &exponent) ||
        exponent == kInfinityExponent) {
        if (a.exponent_ < 0) {
            return {};
        }
        return product > 0 ? BigValue::PositiveInfinity() : BigValue::NegativeInfinity();
    }
    if (std::fabs(product) < 10.0) {
        return {BigValue::Raw{}, product, exponent};
    }
    return FinishSmall(product, exponent);
}

BigValue operator/(const BigValue& a, const BigValue& b) {
    if (b.mantissa_ == 0.0) {
        if (a.mantissa_ == 0.0 || a.IsNaN()) {
            return BigValue::NaN();
        }
        return a.mantissa_ > 0 ? BigValue::PositiveInfinity() : BigValue::NegativeInfinity();
    }
    const double quotient = a.mantissa_ / b.mantissa_;
    if (quotient == 0.0 || !std::isfinite(quotient)) {
        return BigValue::Normalize(quotient, 0);
    }
    std::int64_t exponent = 0;
    if (__builtin_sub_overflow(a.exponent_, b.exponent_, &exponent) ||
        exponent == kInfinityExponent) {
        if (a.exponent_ < 0) {
            return {};
        }
        return quotient > 0 ? BigValue::PositiveInfinity() : BigValue::NegativeInfinity();
    }
    if (std::fabs(quotient) >= 1.0) {
        return {BigValue::Raw{}, quotient, exponent};
    }
    std::int64_t previous = 0;
    if (__builtin_sub_overflow(exponent, 1, &previous)) {
        return {};
    }
    return {BigValue::Raw{}, quotient * 10.0, previous};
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
    // Square-and-multiply on normalised values keeps the error near log2(power) roundings
    // and lets the exponent run over the whole 64-bit range.
    std::uint64_t remaining =
        power < 0 ? ~static_cast<std::uint64_t>(power) + 1 : static_cast<std::uint64_t>(power);
    const bool odd = (remaining & 1u) != 0;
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
    return (mantissa_ < 0 && odd) ? -result : result;
}

bool operator<(const BigValue& a, const BigValue& b) {
    if (a.IsNaN() || b.IsNaN()) {
        return false;
    }
    const int signA = (a.mantissa_ > 0) - (a.mantissa_ < 0);
    const int signB = (b.mantissa_ > 0) - (b.mantissa_ < 0);
    if (signA != signB) {
        return signA < signB;
    }
    if (a.exponent_ != b.exponent_) {
        return signA > 0 ? a.exponent_ < b.exponent_ : a.exponent_ > b.exponent_;
    }
    return a.mantissa_ < b.mantissa_;
}

bool operator<=(const BigValue& a, const BigValue& b) {
    if (a.IsNaN() || b.IsNaN()) {
        return false;
    }
    return !(b < a);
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
    std::string text = detail::FormatGeneral(mantissa_);
    text += exponent_ >= 0 ? "E+" : "E";
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, exponent_);
    text.append(digits, result.ptr);
    return text;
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
