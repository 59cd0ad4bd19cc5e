#pragma once

#include <cstdint>
#include <string_view>

#include "framework/values/BigValue.h"

namespace deepvein::detail {

// The two readers behind BigValue::Parse, kept apart so tests can hold the quick one to the
// general one.

// The forms the game itself writes, [-]digits[.digits][e[+|-]digits] with at most 19
// significant digits, read in one pass with no library call. Returns false for any other
// text (spaces, "+", "E", words, more digits, longer exponents, digits below a double's
// normal range), which the general reader then takes; true only with the general reader's
// value, as a normalised pair: 1 <= |mantissa| < 10, or zero at exponent 0.
bool ParsePlain(std::string_view text, double& mantissa, std::int64_t& exponent);

// Every accepted form. Throws BigValueFormatError when the text is not a number.
BigValue ParseGeneral(std::string_view text);

}  // namespace deepvein::detail
