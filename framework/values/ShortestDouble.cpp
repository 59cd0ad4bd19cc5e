#include "framework/values/ShortestDouble.h"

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

}  // namespace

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
    // Shortest round-trip digits in scientific form, e.g. "-1.25e+03".
    char raw[kGeneralMaxLength];
    const char* const end =
        std::to_chars(raw, raw + sizeof raw, value, std::chars_format::scientific).ptr;
    const char* cursor = raw;
    char* write = out;
    if (*cursor == '-') {
        *write++ = '-';
        ++cursor;
    }
    char digits[20];
    std::size_t count = 0;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            digits[count++] = *cursor;
        }
    }
    ++cursor;  // past 'e'
    const bool negativeExponent = *cursor == '-';
    ++cursor;  // to_chars always writes the exponent's sign
    int exponent = 0;
    std::from_chars(cursor, end, exponent);
    if (negativeExponent) {
        exponent = -exponent;
    }

    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            *write++ = '0';
            *write++ = '.';
            for (int i = -1; i > exponent; --i) {
                *write++ = '0';
            }
            std::memcpy(write, digits, count);
            write += count;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            for (std::size_t i = 0; i < whole; ++i) {
                *write++ = i < count ? digits[i] : '0';
            }
            if (count > whole) {
                *write++ = '.';
                std::memcpy(write, digits + whole, count - whole);
                write += count - whole;
            }
        }
        return static_cast<std::size_t>(write - out);
    }
    *write++ = digits[0];
    if (count > 1) {
        *write++ = '.';
        std::memcpy(write, digits + 1, count - 1);
        write += count - 1;
    }
    *write++ = 'E';
    *write++ = negativeExponent ? '-' : '+';
    if (-10 < exponent && exponent < 10) {
        *write++ = '0';
    }
    write =
        std::to_chars(write, out + kGeneralMaxLength, negativeExponent ? -exponent : exponent).ptr;
    return static_cast<std::size_t>(write - out);
}

std::string FormatGeneral(double value) {
    char buffer[kGeneralMaxLength];
    return std::string(buffer, FormatGeneralTo(buffer, value));
}

}  // namespace deepvein::detail
