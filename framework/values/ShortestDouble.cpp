#include "framework/values/ShortestDouble.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace deepvein::detail {
namespace {

std::size_t Copy(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

constexpr std::uint64_t kPow10Int[20] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull,
                                         10000000000000000000ull};

// Shortest digits of a magnitude in [1, 10), where every mantissa of a BigValue lives. The
// binary exponent is then one of four, so the reals that round to the value, scaled by 10^16,
// are an exact 128-bit interval; the answer is the multiple of the largest power of ten in
// it, the one nearest the value (halves to even), as the general algorithm would choose.
void MantissaDigits(double magnitude, DecimalDigits& result) {
    __extension__ typedef unsigned __int128 Wide;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const std::uint64_t significand = fraction | (1ull << 52);
    // magnitude = 4 * significand / 2^shift, with the rounding interval's ends at +2 and -2,
    // or -1 at a power of two where the gap to the next smaller double is half as wide.
    const int shift = 54 - static_cast<int>(((bits >> 52) & 0x7ff) - 1023);
    const bool inclusive = (significand & 1) == 0;
    const Wide scale = kPow10Int[16];
    const Wide middle = static_cast<Wide>(significand << 2) * scale;
    const Wide lower = middle - (fraction == 0 ? scale : 2 * scale);
    const Wide upper = middle + 2 * scale;
    const Wide mask = (static_cast<Wide>(1) << shift) - 1;

    auto low = static_cast<std::uint64_t>(lower >> shift);
    if ((lower & mask) != 0 || !inclusive) {
        ++low;
    }
    auto high = static_cast<std::uint64_t>(upper >> shift);
    if ((upper & mask) == 0 && !inclusive) {
        --high;
    }
    // Drop digits while a multiple of the next power of ten still fits between the ends.
    int removed = 0;
    while (true) {
        const std::uint64_t nextHigh = high / 10;
        const std::uint64_t nextLow = (low + 9) / 10;
        if (nextLow > nextHigh) {
            break;
        }
        high = nextHigh;
        low = nextLow;
        ++removed;
    }
    const auto whole = static_cast<std::uint64_t>(middle >> shift);
    const Wide rest = middle & mask;
    std::uint64_t digits = 0;
    if (removed == 0) {
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        digits = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
    } else {
        const std::uint64_t unit = kPow10Int[removed];
        digits = whole / unit;
        const std::uint64_t below = whole % unit;
        const std::uint64_t half = unit / 2;
        if (below > half || (below == half && (rest != 0 || (digits & 1) != 0))) {
            ++digits;
        }
    }
    digits = digits < low ? low : digits > high ? high : digits;

    const auto count = static_cast<std::size_t>(17 - removed);
    for (std::size_t at = count; at > 0; --at) {
        result.digits[at - 1] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    result.count = count;
    result.exponent = 0;
}

}  // namespace

DecimalDigits ShortestDigits(double value) {
    DecimalDigits result;
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.0 && magnitude < 10.0) {
        result.negative = value < 0;
        MantissaDigits(magnitude, result);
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
    while (count < 20 && value >= kPow10Int[count]) {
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
