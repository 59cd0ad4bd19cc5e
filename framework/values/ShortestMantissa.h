#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace deepvein::detail {

// The shortest digits of a magnitude in [1, 10), where every mantissa of a BigValue lives,
// as one 17-digit integer (d.ddd times 10^16, zeros past the digits) and how many of its
// digits are significant. Inline: it is most of the work of a BigValue's text.
struct MantissaPlaces {
    std::uint64_t places = 0;
    std::size_t count = 0;
};

// The binary exponent is one of four, so the reals that round to the value, scaled by
// 2^54 * 10^16, are an exact 128-bit interval with a fixed shift back. The interval spans
// 1.1 to 17.8 units of the seventeenth digit, which bounds the search to three lengths:
// at fifteen digits or fewer at most one candidate fits, which is then the answer; at
// sixteen and seventeen the value's own digits are rounded (halves to even) and kept inside
// the interval, the choice the general shortest algorithm makes.
inline MantissaPlaces ShortestMantissa(double magnitude) {
    __extension__ typedef unsigned __int128 Wide;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const auto binaryExponent = static_cast<unsigned>(((bits >> 52) & 0x7ff) - 1023);  // 0..3
    // The value times 2^54 * 10^16, split at 2^54 into its 17 digits and the rest; half the
    // gap to each neighbour, at the same scale, fits 64 bits, so the ends of the interval
    // are the digits moved by what the rest plus or minus a half gap carries over. The gap
    // below is half as wide at a power of two.
    const std::uint64_t scaled = (fraction | (1ull << 52)) << (binaryExponent + 2);
    constexpr std::uint64_t kScale = 10000000000000000ull;  // 10^16
    constexpr int kShift = 54;
    constexpr std::uint64_t kMask = (1ull << kShift) - 1;
    const std::uint64_t halfGap = (2 * kScale) << binaryExponent;
    const std::uint64_t halfGapBelow = fraction == 0 ? halfGap / 2 : halfGap;
    const bool inclusive = (fraction & 1) == 0;
    const Wide middle = static_cast<Wide>(scaled) * kScale;
    const auto digits = static_cast<std::uint64_t>(middle >> kShift);
    const std::uint64_t rest = static_cast<std::uint64_t>(middle) & kMask;

    const std::uint64_t above = rest + halfGap;
    const std::uint64_t high =
        digits + (above >> kShift) - ((above & kMask) == 0 && !inclusive ? 1 : 0);
    const auto below = static_cast<std::int64_t>(rest) - static_cast<std::int64_t>(halfGapBelow);
    const std::uint64_t low =
        digits + static_cast<std::uint64_t>(below >> kShift) +
        ((static_cast<std::uint64_t>(below) & kMask) != 0 || !inclusive ? 1 : 0);

    const std::uint64_t hundreds = high / 100;
    if (hundreds * 100 >= low) {
        // The one candidate; its trailing zeros go, found in halving steps.
        std::uint64_t kept = hundreds;
        std::size_t count = 15;
        if (kept % 100000000 == 0) {
            kept /= 100000000;
            count -= 8;
        }
        if (kept % 10000 == 0) {
            kept /= 10000;
            count -= 4;
        }
        if (kept % 100 == 0) {
            kept /= 100;
            count -= 2;
        }
        count -= kept % 10 == 0 ? 1 : 0;
        return {hundreds * 100, count};
    }
    const std::uint64_t tensHigh = high / 10;
    const std::uint64_t tensLow = (low + 9) / 10;
    if (tensLow <= tensHigh) {
        std::uint64_t tens = digits / 10;
        const std::uint64_t dropped = digits % 10;
        tens += dropped > 5 || (dropped == 5 && (rest != 0 || (tens & 1) != 0)) ? 1 : 0;
        tens = tens < tensLow ? tensLow : tens > tensHigh ? tensHigh : tens;
        return {tens * 10, 16};
    }
    constexpr std::uint64_t kHalf = 1ull << (kShift - 1);
    std::uint64_t places = digits + (rest > kHalf || (rest == kHalf && (digits & 1) != 0) ? 1 : 0);
    places = places < low ? low : places > high ? high : places;
    return {places, 17};
}

}  // namespace deepvein::detail
