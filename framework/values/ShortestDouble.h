#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/values/ShortestMantissa.h"

namespace deepvein::detail {

// The shortest decimal digits that read back to a finite, non-zero double: the value is
// 0.d1d2...dn times ten to the (exponent + 1), i.e. d1.d2...dn x 10^exponent.
struct DecimalDigits {
    char digits[20] = {};
    std::size_t count = 0;
    int exponent = 0;
    bool negative = false;
};
DecimalDigits ShortestDigits(double value);

// The shortest digits of a magnitude in [1, 10) as text: writes 17 chars at `out` (zeros
// past the digits) and returns how many are significant.
std::size_t MantissaDigits(double magnitude, char* out);

// Buffers passed to the writers below hold at least this many chars.
inline constexpr std::size_t kGeneralMaxLength = 48;

// Digits at a decimal exponent in the general numeric format: "." as the decimal point,
// no grouping; positional while the exponent is from -4 to 14, otherwise "E", a sign and
// at least two exponent digits (1E+15, 1E-05). Returns the length written.
std::size_t WriteGeneral(char* out, const DecimalDigits& digits, std::int64_t exponent);

// A double in that format, its own shortest digits at its own exponent.
std::size_t FormatGeneralTo(char* out, double value);
std::string FormatGeneral(double value);

// "00".."99" back to back: two digits per table read instead of two divisions.
inline constexpr char kTwoDigits[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value` in plain decimal (up to 20 chars) and returns the end.
char* WriteDecimal(char* out, std::uint64_t value);

}  // namespace deepvein::detail
