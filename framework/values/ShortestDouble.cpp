#include "framework/values/ShortestDouble.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/values/DigitWriter.h"
#include "framework/values/Pow10Table.h"

namespace deepvein::detail {
namespace {

std::size_t Copy(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

}  // namespace

// The binary exponent is one of four, so the reals that round to the value, scaled by
// 2^54 * 10^16, are an exact 128-bit interval with a fixed shift back. The interval spans
// 1.1 to 17.8 units of the seventeenth digit, which bounds the search to three lengths:
// at fifteen digits or fewer at most one candidate fits, which is then the answer; at
// sixteen and seventeen the value's own digits are rounded (halves to even) and kept inside
// the interval, the choice the general shortest algorithm makes.
MantissaPlaces ShortestMantissa(double magnitude) {
    __extension__ typedef unsigned __int128 Wide;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const auto binaryExponent = static_cast<unsigned>(((bits >> 52) & 0x7ff) - 1023);  // 0..3
    // The value times 2^54, and half the gap to each neighbour: the gap below is half as
    // wide at a power of two.
    const std::uint64_t scaled = (fraction | (1ull << 52)) << (binaryExponent + 2);
    const std::uint64_t halfGap = 2ull << binaryExponent;
    const std::uint64_t halfGapBelow = fraction == 0 ? halfGap / 2 : halfGap;
    const bool inclusive = (fraction & 1) == 0;
    constexpr std::uint64_t kScale = 10000000000000000ull;  // 10^16
    constexpr int kShift = 54;
    constexpr std::uint64_t kMask = (1ull << kShift) - 1;
    const Wide middle = static_cast<Wide>(scaled) * kScale;
    const Wide lower = static_cast<Wide>(scaled - halfGapBelow) * kScale;
    const Wide upper = static_cast<Wide>(scaled + halfGap) * kScale;

    auto low = static_cast<std::uint64_t>(lower >> kShift);
    if ((static_cast<std::uint64_t>(lower) & kMask) != 0 || !inclusive) {
        ++low;
    }
    auto high = static_cast<std::uint64_t>(upper >> kShift);
    if ((static_cast<std::uint64_t>(upper) & kMask) == 0 && !inclusive) {
        --high;
    }
    const auto digits = static_cast<std::uint64_t>(middle >> kShift);
    const std::uint64_t rest = static_cast<std::uint64_t>(middle) & kMask;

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

std::size_t MantissaDigits(double magnitude, char* out) {
    const MantissaPlaces shortest = ShortestMantissa(magnitude);
    out[0] = static_cast<char>('0' + shortest.places / 10000000000000000ull);
    WriteSixteenDigits(out + 1, shortest.places % 10000000000000000ull);
    return shortest.count;
}

DecimalDigits ShortestDigits(double value) {
    DecimalDigits result;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.0 && magnitude < 10.0) {
        result.negative = value < 0;
        result.count = MantissaDigits(magnitude, result.digits);
        return result;
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.25e+03".
    char raw[32];
    const char* const end =
        std::to_chars(raw, raw + sizeof raw, value, std::chars_format::scientific).ptr;
    const char* cursor = raw;
    if (*cursor == '-') {
        result.negative = true;
        ++cursor;
    }
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            result.digits[result.count++] = *cursor;
        }
    }
    ++cursor;  // past 'e'
    const bool negativeExponent = *cursor == '-';
    ++cursor;  // to_chars always writes the exponent's sign
    std::from_chars(cursor, end, result.exponent);
    if (negativeExponent) {
        result.exponent = -result.exponent;
    }
    return result;
}

std::size_t WriteGeneral(char* out, const DecimalDigits& digits, std::int64_t exponent) {
    char* write = out;
    if (digits.negative) {
        *write++ = '-';
    }
    const std::size_t count = digits.count;
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            *write++ = '0';
            *write++ = '.';
            for (std::int64_t i = -1; i > exponent; --i) {
                *write++ = '0';
            }
            std::memcpy(write, digits.digits, count);
            write += count;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            for (std::size_t i = 0; i < whole; ++i) {
                *write++ = i < count ? digits.digits[i] : '0';
            }
            if (count > whole) {
                *write++ = '.';
                std::memcpy(write, digits.digits + whole, count - whole);
                write += count - whole;
            }
        }
        return static_cast<std::size_t>(write - out);
    }
    *write++ = digits.digits[0];
    if (count > 1) {
        *write++ = '.';
        std::memcpy(write, digits.digits + 1, count - 1);
        write += count - 1;
    }
    *write++ = 'E';
    *write++ = exponent < 0 ? '-' : '+';
    if (-10 < exponent && exponent < 10) {
        *write++ = '0';
    }
    // The magnitude as unsigned, so the most negative exponent has one too.
    const std::uint64_t magnitude = exponent < 0 ? ~static_cast<std::uint64_t>(exponent) + 1
                                                 : static_cast<std::uint64_t>(exponent);
    write = WriteDecimal(write, magnitude);
    return static_cast<std::size_t>(write - out);
}

std::size_t FormatGeneralTo(char* out, double value) {
    if (std::isnan(value)) {
        return Copy(out, "NaN");
    }
    if (std::isinf(value)) {
        return Copy(out, value > 0 ? "Infinity" : "-Infinity");
    }
    if (value == 0.0) {
        return Copy(out, "0");
    }
    const DecimalDigits digits = ShortestDigits(value);
    return WriteGeneral(out, digits, digits.exponent);
}

std::string FormatGeneral(double value) {
    char buffer[kGeneralMaxLength];
    return std::string(buffer, FormatGeneralTo(buffer, value));
}

char* WriteDecimal(char* out, std::uint64_t value) {
    std::size_t count = 1;
    while (count < 20 && value >= kPow10Whole[count]) {
        ++count;
    }
    char* write = out + count;
    while (value >= 100) {
        write -= 2;
        std::memcpy(write, kTwoDigits + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        write -= 2;
        std::memcpy(write, kTwoDigits + 2 * value, 2);
    } else {
        *--write = static_cast<char>('0' + value);
    }
    return out + count;
}

}  // namespace deepvein::detail
