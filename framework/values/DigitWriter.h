#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen digits of a value below 10^16, zero-padded. With SSE2 the same steps run on all
// four-digit groups at once, and the sixteen chars go out in one store.
inline void WriteSixteenDigits(char* out, std::uint64_t value) {
    const auto high = static_cast<std::uint32_t>(value / 100000000);
    const auto low = static_cast<std::uint32_t>(value % 100000000);
#if defined(__SSE2__)
    // n / 10^4 is (n * 0xD1B71759) >> 45 for any 32-bit n, n / 100 is (n * 5243) >> 19
    // below 10^4 and n / 10 is (n * 6554) >> 16 below 100.
    const __m128i eights = _mm_set_epi64x(low, high);
    const __m128i fourHigh =
        _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m128i fourLow = _mm_sub_epi64(eights, _mm_mul_epu32(fourHigh, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(fourHigh, _mm_slli_epi64(fourLow, 32));
    const __m128i twoHigh = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i twoLow = _mm_sub_epi16(fours, _mm_mullo_epi16(twoHigh, _mm_set1_epi16(100)));
    const __m128i twos = _mm_or_si128(twoHigh, _mm_slli_epi32(twoLow, 16));
    const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
    const __m128i units = _mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    const __m128i digits = _mm_or_si128(tens, _mm_slli_epi16(units, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(digits, _mm_set1_epi8('0')));
#else
    WriteEightDigits(out, high);
    WriteEightDigits(out + 8, low);
#endif
}

}  // namespace deepvein::detail
