#include "framework/values/BigValue.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "framework/values/BigValueParser.h"
#include "framework/values/DigitWriter.h"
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

// The writers below put the digits down whole and let later writes overwrite what lies
// past the text, which a text buffer has room for.
constexpr std::uint64_t kFirstPlace = 10000000000000000ull;  // the first of 17 digits

// "123.45", "0.0012": the digits at 10^exponent, exponent from -4 to 14.
std::size_t WritePositional(char* write, const detail::MantissaPlaces& digits, int exponent) {
    const auto first = static_cast<char>('0' + digits.places / kFirstPlace);
    const std::uint64_t rest = digits.places % kFirstPlace;
    if (exponent < 0) {
        const auto zeros = static_cast<std::size_t>(-exponent);  // "0." and the ones after it
        std::memcpy(write, "0.000", 5);
        write[zeros + 1] = first;
        detail::WriteSixteenDigits(write + zeros + 2, rest);
        return zeros + 1 + digits.count;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    write[0] = first;
    detail::WriteSixteenDigits(write + 1, rest);
    if (digits.count <= whole) {
        return whole;
    }
    // The digits past the point, moved up to the top of sixteen places after it.
    write[whole] = '.';
    detail::WriteSixteenDigits(
        write + whole + 1, rest % detail::kPow10Whole[17 - whole] * detail::kPow10Whole[whole - 1]);
    return digits.count + 1;
}

// "d.dddE+x"; inside the window where the text is a double's own the exponent has two
// digits at least.
std::size_t WriteScientific(char* const begin, const detail::MantissaPlaces& digits,
                            std::int64_t exponent) {
    char* write = begin;
    write[0] = static_cast<char>('0' + digits.places / kFirstPlace);
    write[1] = '.';
    detail::WriteSixteenDigits(write + 2, digits.places % kFirstPlace);
    write += digits.count > 1 ? digits.count + 1 : 1;
    write[0] = 'E';
    write[1] = exponent < 0 ? '-' : '+';
    write += 2;
    const std::uint64_t power = exponent < 0 ? ~static_cast<std::uint64_t>(exponent) + 1
                                             : static_cast<std::uint64_t>(exponent);
    if (power >= 10000) {
        return static_cast<std::size_t>(detail::WriteDecimal(write, power) - begin);
    }
    // Every exponent in play: four digits from two table reads, the leading zeros shifted
    // off.
    const bool doubleWindow = exponent >= -6 && exponent <= 20;
    const auto length = 1 + (power >= 10 || doubleWindow ? 1 : 0) + (power >= 100 ? 1 : 0) +
                        (power >= 1000 ? 1 : 0);
    std::uint16_t high = 0;
    std::uint16_t low = 0;
    std::memcpy(&high, detail::kTwoDigits + 2 * (power / 100), 2);
    std::memcpy(&low, detail::kTwoDigits + 2 * (power % 100), 2);
    const std::uint32_t chars = (high | (std::uint32_t{low} << 16)) >> (8 * (4 - length));
    std::memcpy(write, &chars, 4);
    return static_cast<std::size_t>(write - begin) + static_cast<std::size_t>(length);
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

BigValue BigValue::PowSlow(std::int64_t power) const {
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
    const bool negate = _mantissa < 0 && (remaining & 1u) != 0;
    // Beyond the range of one pow, square-and-multiply on normalised values: about
    // log2(power) roundings, and the exponent may run over the whole 64-bit range.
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
    const double magnitude = std::fabs(_mantissa);
    // Normalised, every finite value but zero has its mantissa in [1, 10): one test for them.
    if (!(magnitude >= 1.0 && magnitude < 10.0)) {
        if (IsNaN()) {
            std::memcpy(begin, "NaN", 3);
            return 3;
        }
        if (IsInfinity()) {
            return _mantissa > 0 ? (std::memcpy(begin, "Infinity", 8), 8)
                                 : (std::memcpy(begin, "-Infinity", 9), 9);
        }
        *begin = '0';
        return 1;
    }
    *begin = '-';
    const std::size_t sign = _mantissa < 0 ? 1 : 0;
    // The mantissa's own shortest digits, whatever the exponent: converting to a double first
    // would print some whole numbers as 86847.99999999999.
    const detail::MantissaPlaces digits = detail::ShortestMantissa(magnitude);
    // Within this window the text is a double's own: positional from 10^-4 to 10^14.
    if (_exponent >= -4 && _exponent <= 14) {
        return sign + WritePositional(begin + sign, digits, static_cast<int>(_exponent));
    }
    return sign + WriteScientific(begin + sign, digits, _exponent);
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
    // Nearly every text is one the game wrote itself, which the quick reader takes whole.
    double mantissa = 0.0;
    std::int64_t exponent = 0;
    if (detail::ParsePlain(text, mantissa, exponent)) {
        return {Raw{}, mantissa, exponent};
    }
    return detail::ParseGeneral(text);
}

}  // namespace deepvein
