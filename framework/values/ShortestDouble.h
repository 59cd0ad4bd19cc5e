#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// Buffers passed to the writers below hold at least this many chars.
inline constexpr std::size_t kGeneralMaxLength = 48;

// Digits at a decimal exponent in the general numeric format: "." as the decimal point,
// no grouping; positional while the exponent is from -4 to 14, otherwise "E", a sign and
// at least two exponent digits (1E+15, 1E-05). Returns the length written.
std::size_t WriteGeneral(char* out, const DecimalDigits& digits, std::int64_t exponent);

// A double in that format, its own shortest digits at its own exponent.
std::size_t FormatGeneralTo(char* out, double value);
std::string FormatGeneral(double value);

}  // namespace deepvein::detail
