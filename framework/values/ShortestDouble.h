#pragma once

#include <cstddef>
#include <string>

namespace deepvein::detail {

// A double in the general numeric format: the shortest digits that read back to
// the same double, "." as the decimal point, no grouping; positional while the
// decimal exponent is from -4 to 14, otherwise "E", a sign and at least two
// exponent digits (1E+15, 1E-05).
std::string FormatGeneral(double value);

// The same into a caller's buffer of at least kGeneralMaxLength chars; returns the length.
inline constexpr std::size_t kGeneralMaxLength = 32;
std::size_t FormatGeneralTo(char* out, double value);

}  // namespace deepvein::detail
