#pragma once

#include <string_view>

#include "framework/values/BigValue.h"

namespace deepvein::detail {

// The two readers behind BigValue::Parse, kept apart so tests can hold the quick one to the
// general one.

// The forms the game itself writes, [-]digits[.digits][e[+|-]digits] with at most 19
// significant digits, read in one pass with no library call. Returns false for any other
// text (spaces, "+", "E", words, more digits, exponents past a double's), which the general
// reader then takes; true only with the value the general reader gives.
bool ParsePlain(std::string_view text, BigValue& value);

// Every accepted form. Throws BigValueFormatError when the text is not a number.
BigValue ParseGeneral(std::string_view text);

}  // namespace deepvein::detail
