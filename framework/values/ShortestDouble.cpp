/*
 * Turns a double into the shortest decimal text that reads back to the same value. FormatGeneral
 * lends a stack buffer to FormatGeneralTo, which answers NaN, the infinities and zero with fixed
 * words and sends other values through ShortestDigits and then WriteGeneral. The exponent is
 * passed beside the digits, so WriteGeneral can also place them at one beyond a double's range.
 * The char writers add no terminator; the returned length or end pointer marks where the text
 * stops.
 */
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

std::size_t MantissaDigits(double magnitude, char* out) {
    const MantissaPlaces shortest = ShortestMantissa(magnitude);
    out[0] = static_cast<char>('0' + shortest.places / 10000000000000000ull);
    WriteSixteenDigits(out + 1, shortest.places % 10000000000000000ull);
    return shortest.count;
}

DecimalDigits ShortestDigits(double value) {
    DecimalDigits result;
    const double magnitude = std::fabs(value);
    // A magnitude already in [1, 10) has exponent 0, the result's default, so to_chars can be
    // skipped.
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
    // The value must be finite here: the text of a NaN or an infinity has no 'e' to end this loop.
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            result.digits[result.count++] = *cursor;
        }
    }
    ++cursor;  // past 'e'
    const bool negativeExponent = *cursor == '-';
    ++cursor;  // to_chars always writes the exponent's sign
    // from_chars takes no leading '+', so the cursor has to be past the sign; "03" reads as 3.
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
            // Exponent -3 with digits 125 adds two zeros, giving 0.00125.
            for (std::int64_t i = -1; i > exponent; --i) {
                *write++ = '0';
            }
            std::memcpy(write, digits.digits, count);
            write += count;
        } else {
            // Places before the point: 125 at exponent 1 gives 12.5, and at exponent 3 the missing
            // place is filled with a zero, giving 1250.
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
    // Negative zero compares equal too, so it is written without a sign.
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
    // The length is found first because the digits are then filled in from the right: 12345 takes
    // five places, written as 45, 23 and a single 1. Zero still counts as one digit, and 20 is the
    // most a 64-bit value needs.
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
