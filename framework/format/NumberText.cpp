#include "framework/format/NumberText.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "framework/values/ShortestDouble.h"

namespace deepvein::detail {
namespace {

constexpr double kScale[] = {1.0, 10.0, 100.0};
// Below this a scaled value and its rounding error fit exactly in a double.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// Appends digits grouped in threes with ",".
void AppendGroupedDigits(std::string& out, std::string_view digits) {
    std::size_t lead = digits.size() % 3;
    if (lead == 0) {
        lead = 3;
    }
    out.append(digits.substr(0, lead));
    for (std::size_t at = lead; at < digits.size(); at += 3) {
        out.push_back(',');
        out.append(digits.substr(at, 3));
    }
}

// |value| * 10^decimals rounded half away from zero, exactly: fma recovers the
// rounding error of the product so a true half is told apart from a near one.
std::uint64_t ScaledRounded(double magnitude, int decimals) {
    const double scale = kScale[decimals];
    const double product = magnitude * scale;
    const double error = std::fma(magnitude, scale, -product);
    // Below 2^53 the integer cast truncates, and truncating a non-negative value floors it.
    auto whole = static_cast<std::uint64_t>(product);
    const double fraction = product - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && error >= 0.0)) {
        ++whole;
    }
    return whole;
}

}  // namespace

double RoundHalfEvenWhole(double value) {
    // From 2^52 up every double is whole; below it the cast is exact and cheaper than libm.
    constexpr double kAllWhole = 4503599627370496.0;  // 2^52
    if (!(std::fabs(value) < kAllWhole)) {
        return value;
    }
    const auto whole = static_cast<std::int64_t>(value);  // toward zero
    const double fraction = value - static_cast<double>(whole);
    std::int64_t rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) {
        ++rounded;
    } else if (fraction < -0.5 || (fraction == -0.5 && (whole & 1) != 0)) {
        --rounded;
    }
    // Keeps the sign of a value that rounds to zero, as rounding in the FPU would.
    return rounded == 0 ? std::copysign(0.0, value) : static_cast<double>(rounded);
}

bool IsWhole(double value) {
    return RoundHalfEvenWhole(value) == value;
}

void AppendGrouped(std::string& out, double value, int decimals) {
    assert(decimals >= 0 && decimals <= 2);
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude * kScale[decimals] < kExactLimit) {
        std::uint64_t scaled = ScaledRounded(magnitude, decimals);
        // Written backwards into a local buffer, so the text is appended in one go.
        char buffer[40];
        char* const end = buffer + sizeof buffer;
        char* write = end;
        for (int i = 0; i < decimals; ++i) {
            *--write = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        }
        if (decimals > 0) {
            *--write = '.';
        }
        int inGroup = 0;
        do {
            if (inGroup == 3) {
                *--write = ',';
                inGroup = 0;
            }
            *--write = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
            ++inGroup;
        } while (scaled != 0);
        // No sign on a value that rounds to zero: -0.001 is shown as 0.
        if (value < 0 && std::string_view(write, static_cast<std::size_t>(end - write))
                                 .find_first_not_of("0.,") != std::string_view::npos) {
            *--write = '-';
        }
        out.append(write, static_cast<std::size_t>(end - write));
        return;
    }
    // Too large for a fraction to matter: the shortest digits, padded out with zeros.
    if (value < 0) {
        out.push_back('-');
    }
    char raw[32];
    const auto written =
        std::to_chars(raw, raw + sizeof raw, magnitude, std::chars_format::scientific);
    const std::string_view scientific(raw, static_cast<std::size_t>(written.ptr - raw));
    const std::size_t exponentAt = scientific.find('e');
    int exponent = 0;
    std::from_chars(scientific.data() + exponentAt + 2, scientific.data() + scientific.size(),
                    exponent);
    std::string digits;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    AppendGroupedDigits(out, digits);
    if (decimals > 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(decimals), '0');
    }
}

std::string FormatGrouped(double value, int decimals) {
    std::string out;
    AppendGrouped(out, value, decimals);
    return out;
}

double RoundHalfEven(double value, int decimals) {
    assert(decimals >= 0 && decimals <= 2);
    // Past 1e16 a double has no fractional digits left to round.
    if (!(std::fabs(value) < 1e16)) {
        return value;
    }
    const double scale = kScale[decimals];
    return RoundHalfEvenWhole(value * scale) / scale;
}

}  // namespace deepvein::detail
