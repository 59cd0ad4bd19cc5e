#pragma once

namespace deepvein::detail {

// The "N0"/"N1"/"N2" patterns: the integer part grouped in threes with ",", exactly
// `decimals` digits after ".", the last one rounded half away from zero. Writes at `out`
// (room for NumberText::kCapacity chars) and returns the end.
char* WriteGrouped(char* out, double value, int decimals);

// Rounds to `decimals` places with halves to the even neighbour, the way the
// small-number rule wants it (0.125 -> 0.12, 100.5 -> 100).
double RoundHalfEven(double value, int decimals);

// The nearest whole number, halves to the even one; what the above does at 0 decimals.
double RoundHalfEvenWhole(double value);
// A finite value with no fractional part.
bool IsWhole(double value);

}  // namespace deepvein::detail
