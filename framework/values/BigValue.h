#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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
    BigDoubleStruct ToStruct() const { return {mantissa_, exponent_}; }

    // Reads the text form; a lower-case "e" separates mantissa and exponent.
    // Throws BigValueFormatError when the text is not a number.
    static BigValue Parse(std::string_view text);
    std::string ToString() const;

    double Mantissa() const { return mantissa_; }
    std::int64_t Exponent() const { return exponent_; }

    // The nearest double; 0 or an infinity when the value is out of a double's range.
    double ToDouble() const;

    bool IsNaN() const { return mantissa_ != mantissa_; }
    bool IsInfinity() const;
    bool IsZero() const { return mantissa_ == 0.0; }
    bool IsNegative() const { return mantissa_ < 0.0; }

    static BigValue NaN();
    static BigValue PositiveInfinity();
    static BigValue NegativeInfinity();

    BigValue operator-() const;
    friend BigValue operator+(const BigValue& a, const BigValue& b);
    friend BigValue operator-(const BigValue& a, const BigValue& b);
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
        return mantissa_ == other.mantissa_ && exponent_ == other.exponent_;
    }
    friend bool operator==(const BigValue& a, const BigValue& b) { return a.Equals(b); }
    friend bool operator<(const BigValue& a, const BigValue& b);
    friend bool operator>(const BigValue& a, const BigValue& b) { return b < a; }
    friend bool operator<=(const BigValue& a, const BigValue& b);
    friend bool operator>=(const BigValue& a, const BigValue& b) { return b <= a; }

private:
    struct Raw {};
    // Takes a pair already known to be normalised.
    constexpr BigValue(Raw, double mantissa, std::int64_t exponent)
        : mantissa_(mantissa), exponent_(exponent) {}

    static BigValue Normalize(double mantissa, std::int64_t exponent);

    double mantissa_ = 0.0;
    std::int64_t exponent_ = 0;
};

}  // namespace deepvein
