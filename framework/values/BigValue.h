#pragma once

#include <bit>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/values/NumberText.h"
#include "framework/values/Pow10Table.h"
#include "protocol/BigDoubleStruct.h"

namespace deepvein {

// Raised when text handed to BigValue::Parse does not read as a number.
class BigValueFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An amount of any size: a double mantissa times a 64-bit power of ten. Gold grows
// without bound, so every amount, cost and profit of gold is one of these.
//
// Always normalised: zero is (0, 0), any other finite value has 1 <= |mantissa| < 10.
// Not-a-number and the infinities exist (infinity carries the largest exponent) but
// play is not meant to reach them.
//
// Whole amounts below 10^15 (the ones whose text is their plain digits) add, subtract and
// multiply as whole numbers, so fifty taps of 1 are exactly 50 and buy a 50-gold item.
class BigValue {
public:
    constexpr BigValue() = default;
    BigValue(double mantissa, std::int64_t exponent);

    // Implicit on purpose: amounts mix freely with plain numbers ("cost * 2", "gold > 0").
    BigValue(double value);  // NOLINT(google-explicit-constructor)
    template <std::integral T>
    BigValue(T value)
        : BigValue(static_cast<double>(value)) {}  // NOLINT(google-explicit-constructor)

    BigValue(BigDoubleStruct stored);  // NOLINT(google-explicit-constructor)
    BigDoubleStruct ToStruct() const { return {_mantissa, _exponent}; }

    // Reads the text form; a lower-case "e" separates mantissa and exponent.
    // Throws BigValueFormatError when the text is not a number.
    static BigValue Parse(std::string_view text);
    // The text form. ToChars writes it into `out` (at least kMaxTextLength chars) and returns
    // its length; ToText and ToString hold the same bytes, ToText without allocating.
    static constexpr std::size_t kMaxTextLength = 48;
    std::size_t ToChars(std::span<char> out) const;
    NumberText ToText() const;
    std::string ToString() const;

    double Mantissa() const { return _mantissa; }
    std::int64_t Exponent() const { return _exponent; }

    // The nearest double; 0 or an infinity when the value is out of a double's range.
    double ToDouble() const;

    bool IsNaN() const { return _mantissa != _mantissa; }
    bool IsInfinity() const;
    bool IsZero() const { return _mantissa == 0.0; }
    bool IsNegative() const { return _mantissa < 0.0; }

    static BigValue NaN();
    static BigValue PositiveInfinity();
    static BigValue NegativeInfinity();

    BigValue operator-() const { return {Raw{}, _mantissa == 0.0 ? 0.0 : -_mantissa, _exponent}; }
    friend BigValue operator+(const BigValue& a, const BigValue& b);
    friend BigValue operator-(const BigValue& a, const BigValue& b) { return a + (-b); }
    friend BigValue operator*(const BigValue& a, const BigValue& b);
    friend BigValue operator/(const BigValue& a, const BigValue& b);
    BigValue& operator+=(const BigValue& b) { return *this = *this + b; }
    BigValue& operator-=(const BigValue& b) { return *this = *this - b; }
    BigValue& operator*=(const BigValue& b) { return *this = *this * b; }
    BigValue& operator/=(const BigValue& b) { return *this = *this / b; }

    // This value raised to a whole power.
    BigValue Pow(std::int64_t power) const;

    // Same normalised value; not-a-number equals nothing.
    bool Equals(const BigValue& other) const {
        return _mantissa == other._mantissa && _exponent == other._exponent;
    }
    friend bool operator==(const BigValue& a, const BigValue& b) { return a.Equals(b); }
    friend bool operator<(const BigValue& a, const BigValue& b);
    friend bool operator>(const BigValue& a, const BigValue& b) { return b < a; }
    friend bool operator<=(const BigValue& a, const BigValue& b) {
        return !a.IsNaN() && !b.IsNaN() && !(b < a);
    }
    friend bool operator>=(const BigValue& a, const BigValue& b) { return b <= a; }

private:
    struct Raw {};
    // Takes a pair already known to be normalised.
    constexpr BigValue(Raw, double mantissa, std::int64_t exponent)
        : _mantissa(mantissa), _exponent(exponent) {}

    static BigValue Normalize(double mantissa, std::int64_t exponent);

    // True when both are whole numbers below 10^15, which it then sets `wholeA` and `wholeB`
    // to: when each mantissa is the double nearest to whole / 10^exponent, the pair a whole
    // number gets. Only for exponents from 0 to kWholeExponentMax.
    static bool ReadWholes(const BigValue& a, const BigValue& b, double& wholeA, double& wholeB);
    // The normalised pair of a whole number below 2^53, the same as BigValue(whole).
    static BigValue FromWhole(double whole);
    static bool BothMayBeWhole(const BigValue& a, const BigValue& b) {
        return static_cast<std::uint64_t>(a._exponent) <= kWholeExponentMax &&
               static_cast<std::uint64_t>(b._exponent) <= kWholeExponentMax;
    }

    // The rare cases of the inline operators: zeros, infinities, NaN, cancellation and
    // exponents at the ends of the range.
    static BigValue AddSlow(double sum, std::int64_t exponent);
    static BigValue MultiplySlow(const BigValue& a, const BigValue& b);
    static BigValue DivideSlow(const BigValue& a, const BigValue& b);
    // Powers past one libm pow's range, and the zero, infinite and NaN bases.
    BigValue PowSlow(std::int64_t power) const;

    // Infinity lives at the largest exponent, so no finite value may reach it.
    static constexpr std::int64_t kInfinityExponent = INT64_MAX;
    // Whole values at this exponent or below are under 10^15, where the text has plain digits
    // and a sum of two still fits a double's 53 bits.
    static constexpr std::int64_t kWholeExponentMax = 14;
    // Past this many digits the smaller addend cannot move the larger one's mantissa.
    static constexpr std::uint64_t kMaxAddDigits = 17;
    static constexpr double kShift[kMaxAddDigits + 2] = {
        1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8, 1e-9,
        1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 0.0};

    double _mantissa = 0.0;
    std::int64_t _exponent = 0;
};

// ---------------------------------------------------------------------------------------------
// Hot paths, inline: gold is summed, multiplied and compared many times a tick, and every
// cost is a whole power. The carries divide by a selected 1 or 10 rather than branch, because
// random mantissas make that branch unpredictable, and a division keeps whole values exact
// where a multiply by 0.1 would not.
//
// Mantissa sums and products round, and a whole number's mantissa is rounded already (1.2
// for 12 is not exactly 1.2), so 10 + 1 + 1 ... drifts off the whole numbers and 12 * 3
// gives 35.999999999999996. Whole values below 10^15 are therefore taken back to their
// whole numbers, which a double holds exactly, and the exact result is normalised once.
// ---------------------------------------------------------------------------------------------

inline bool BigValue::ReadWholes(const BigValue& a, const BigValue& b, double& wholeA,
                                 double& wholeB) {
    // Each value's nearest whole number from one rounded product: below 2^51, adding
    // 1.5 * 2^52 leaves the sum no bits for a fraction. A whole number's mantissa is one
    // correctly rounded division away from it, which settles whether the value is one.
    constexpr double kRounder = 0x1.8p52;
    const double scaleA = detail::Pow10(static_cast<std::int32_t>(a._exponent));
    const double scaleB = detail::Pow10(static_cast<std::int32_t>(b._exponent));
#if defined(__SSE2__)
    // Both operands in one register: the two divisions cost one.
    const __m128d mantissas = _mm_set_pd(b._mantissa, a._mantissa);
    const __m128d scales = _mm_set_pd(scaleB, scaleA);
    const __m128d rounder = _mm_set1_pd(kRounder);
    const __m128d wholes = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(mantissas, scales), rounder), rounder);
    const __m128d back = _mm_div_pd(wholes, scales);
    wholeA = _mm_cvtsd_f64(wholes);
    wholeB = _mm_cvtsd_f64(_mm_unpackhi_pd(wholes, wholes));
    return _mm_movemask_pd(_mm_cmpeq_pd(back, mantissas)) == 3;
#else
    wholeA = (a._mantissa * scaleA + kRounder) - kRounder;
    wholeB = (b._mantissa * scaleB + kRounder) - kRounder;
    return wholeA / scaleA == a._mantissa && wholeB / scaleB == b._mantissa;
#endif
}

inline BigValue BigValue::FromWhole(double whole) {
    const double magnitude = std::fabs(whole);
    if (magnitude < 1.0) {
        return {};
    }
    // floor(log10(magnitude)) is k or k + 1; dividing by the exact power of ten is the one
    // rounding BigValue(whole) makes too.
    const auto binary =
        static_cast<std::int32_t>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    const std::int32_t k = (binary * 78913) >> 18;
    const std::int32_t shift = k + (magnitude >= detail::Pow10(k + 1) ? 1 : 0);
    return {Raw{}, whole / detail::Pow10(shift), shift};
}

inline BigValue operator+(const BigValue& a, const BigValue& b) {
    if (a._mantissa == 0.0) {
        return b;
    }
    if (b._mantissa == 0.0) {
        return a;
    }
    if (BigValue::BothMayBeWhole(a, b)) {
        double wholeA = 0.0;
        double wholeB = 0.0;
        if (BigValue::ReadWholes(a, b, wholeA, wholeB)) {
            return BigValue::FromWhole(wholeA + wholeB);
        }
    }
    const bool aLarger = a._exponent >= b._exponent;
    const BigValue& larger = aLarger ? a : b;
    const BigValue& smaller = aLarger ? b : a;
    // Unsigned, so exponents at opposite ends of the range cannot overflow the gap.
    const std::uint64_t gap = static_cast<std::uint64_t>(larger._exponent) -
                              static_cast<std::uint64_t>(smaller._exponent);
    const double scale =
        BigValue::kShift[gap <= BigValue::kMaxAddDigits ? gap : BigValue::kMaxAddDigits + 1];
    const double sum = larger._mantissa + smaller._mantissa * scale;
    const double magnitude = sum < 0 ? -sum : sum;
    if (magnitude >= 1.0 && magnitude < 20.0) {
        const bool carry = magnitude >= 10.0;
        const std::int64_t exponent = larger._exponent + (carry ? 1 : 0);
        if (exponent != BigValue::kInfinityExponent) {
            return {BigValue::Raw{}, sum / (carry ? 10.0 : 1.0), exponent};
        }
    }
    return BigValue::AddSlow(sum, larger._exponent);
}

inline BigValue operator*(const BigValue& a, const BigValue& b) {
    if (BigValue::BothMayBeWhole(a, b)) {
        double wholeA = 0.0;
        double wholeB = 0.0;
        if (BigValue::ReadWholes(a, b, wholeA, wholeB)) {
            const double whole = wholeA * wholeB;
            // Below 2^53 the product of two whole numbers is exact; a rounded one would reach it.
            if (std::fabs(whole) < 0x1p53) {
                return BigValue::FromWhole(whole);
            }
        }
    }
    const double product = a._mantissa * b._mantissa;
    const double magnitude = product < 0 ? -product : product;
    std::int64_t exponent = 0;
    if (magnitude >= 1.0 && magnitude < 100.0 &&
        !__builtin_add_overflow(a._exponent, b._exponent, &exponent) &&
        exponent < BigValue::kInfinityExponent - 1) {
        const bool carry = magnitude >= 10.0;
        return {BigValue::Raw{}, product / (carry ? 10.0 : 1.0), exponent + (carry ? 1 : 0)};
    }
    return BigValue::MultiplySlow(a, b);
}

inline BigValue operator/(const BigValue& a, const BigValue& b) {
    const double quotient = a._mantissa / b._mantissa;
    const double magnitude = quotient < 0 ? -quotient : quotient;
    std::int64_t exponent = 0;
    if (magnitude > 0.1 && magnitude < 10.0 &&
        !__builtin_sub_overflow(a._exponent, b._exponent, &exponent) && exponent > INT64_MIN &&
        exponent < BigValue::kInfinityExponent) {
        const bool borrow = magnitude < 1.0;
        return {BigValue::Raw{}, quotient * (borrow ? 10.0 : 1.0), exponent - (borrow ? 1 : 0)};
    }
    return BigValue::DivideSlow(a, b);
}

inline BigValue BigValue::Pow(std::int64_t power) const {
    const double magnitude = std::fabs(_mantissa);
    // Normalised, a mantissa's binary exponent says everything the range test needs: 0 to 3
    // for a finite one other than zero, which then has 1 to 4 binary digits before the point.
    const auto binaryDigits = ((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1022;
    const std::uint64_t remaining =
        power < 0 ? ~static_cast<std::uint64_t>(power) + 1 : static_cast<std::uint64_t>(power);
    std::int64_t exponent = 0;
    // While |mantissa|^power stays within 2^±1000 a double holds it outright.
    if (binaryDigits - 1 < 4 && remaining - 1 < 1000 && remaining * binaryDigits <= 1000 &&
        !__builtin_mul_overflow(_exponent, power, &exponent)) {
        // libm's pow gives |mantissa|^power in one rounding, and dividing by an exact power
        // of ten keeps a whole result's digits (3^20 must print as 3486784401). A multiply
        // by the reciprocal would be quicker but one rounding off now and then.
        const double value = std::pow(magnitude, static_cast<double>(power));
        // floor(log10(value)) is k or k + 1. Both scalings start at once, so the division
        // does not wait for the comparison that picks one; 2^-1000 < value < 2^1000 here,
        // at least 1 for a positive power.
        const auto binary =
            static_cast<std::int32_t>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7ff) - 1023;
        const std::int32_t k = (binary * 78913) >> 18;
        const bool above = value >= detail::Pow10(k + 1);
        double lowScaled = 0.0;
        double highScaled = 0.0;
        if (power > 0) {
            lowScaled = value / detail::Pow10(k);
            highScaled = value / detail::Pow10(k + 1);
        } else {
            lowScaled = k >= 0 ? value / detail::Pow10(k) : value * detail::Pow10(-k);
            highScaled = k + 1 >= 0 ? value / detail::Pow10(k + 1) : value * detail::Pow10(-k - 1);
        }
        std::int32_t shift = k + (above ? 1 : 0);
        double scaled = above ? highScaled : lowScaled;
        if (scaled >= 10.0) {
            scaled /= 10.0;
            ++shift;
        } else if (scaled < 1.0) {
            scaled *= 10.0;
            --shift;
        }
        const bool negate = _mantissa < 0 && (power & 1) != 0;
        std::int64_t total = 0;
        if (__builtin_add_overflow(exponent, std::int64_t{shift}, &total) ||
            total == BigValue::kInfinityExponent) {
            const BigValue result = Normalize(value, exponent);
            return negate ? -result : result;
        }
        return {Raw{}, negate ? -scaled : scaled, total};
    }
    return PowSlow(power);
}

inline bool operator<(const BigValue& a, const BigValue& b) {
    // Two positive amounts, nearly every comparison in play: decided without a branch, as
    // whether the exponents tie follows no pattern a predictor could learn.
    if (a._mantissa > 0 && b._mantissa > 0) {
        return (a._exponent < b._exponent) |
               ((a._exponent == b._exponent) & (a._mantissa < b._mantissa));
    }
    const int signA = (a._mantissa > 0) - (a._mantissa < 0);
    const int signB = (b._mantissa > 0) - (b._mantissa < 0);
    if (signA != signB) {
        return signA < signB && !a.IsNaN() && !b.IsNaN();
    }
    if (a._exponent != b._exponent) {
        return signA > 0 ? a._exponent < b._exponent : a._exponent > b._exponent;
    }
    return a._mantissa < b._mantissa;
}

}  // namespace deepvein
