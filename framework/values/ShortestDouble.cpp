#include "framework/values/ShortestDouble.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace deepvein::detail {

std::string FormatGeneral(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0) {
        return "0";
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.25e+03".
    char raw[32];
    const auto written = std::to_chars(raw, raw + sizeof raw, value, std::chars_format::scientific);
    const std::string_view scientific(raw, static_cast<std::size_t>(written.ptr - raw));

    const bool negative = scientific.front() == '-';
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(negative ? 1 : 0, exponentAt - (negative ? 1 : 0))) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    const char* exponentText = scientific.data() + exponentAt + 1;
    if (*exponentText == '+') {
        ++exponentText;  // from_chars takes no plus sign
    }
    std::from_chars(exponentText, scientific.data() + scientific.size(), exponent);

    std::string text;
    text.reserve(digits.size() + 8);
    if (negative) {
        text.push_back('-');
    }
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            text.append("0.");
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text.append(digits);
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text.append(digits);
                text.append(whole - digits.size(), '0');
            } else {
                text.append(digits, 0, whole);
                text.push_back('.');
                text.append(digits, whole);
            }
        }
        return text;
    }
    text.push_back(digits.front());
    if (digits.size() > 1) {
        text.push_back('.');
        text.append(digits, 1);
    }
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        text.push_back('0');
    }
    text.append(std::to_string(magnitude));
    return text;
}

}  // namespace deepvein::detail
