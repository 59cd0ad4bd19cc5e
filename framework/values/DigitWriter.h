#pragma once

#include <cstdint>
#include <cstring>

namespace deepvein::detail {

// Fixed-width decimal digits written as whole words: each 8-digit group is converted in
// registers with a few multiplies (no table reads, no divisions), then stored at once, so
// the digits of a number cost three stores instead of seventeen.

// The eight chars of a value below 10^8, zero-padded, first char in the low byte.
inline std::uint64_t EightDigitChars(std::uint32_t value) {
    // Split into four-digit halves in two 32-bit lanes, those into two-digit quarters in
    // 16-bit lanes, and those into single digits in bytes; each lane's quotient comes from
    // a multiply and shift that is exact over the lane's range.
    const std::uint64_t fours = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full;
    const std::uint64_t ones = tens | ((twos - tens * 10) << 8);
    return ones | 0x3030303030303030ull;
}

inline void WriteEightDigits(char* out, std::uint32_t value) {
    const std::uint64_t chars = EightDigitChars(value);
    std::memcpy(out, &chars, 8);
}

// Sixteen digits of a value below 10^16, zero-padded.
inline void WriteSixteenDigits(char* out, std::uint64_t value) {
    WriteEightDigits(out, static_cast<std::uint32_t>(value / 100000000));
    WriteEightDigits(out + 8, static_cast<std::uint32_t>(value % 100000000));
}

}  // namespace deepvein::detail
