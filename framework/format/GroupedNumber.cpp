#include "framework/format/GroupedNumber.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "framework/values/ShortestDouble.h"

namespace deepvein::detail {
namespace {

constexpr double kScale[] = {1.0, 10.0, 100.0};
// Below this a scaled value and its rounding error fit exactly in a double.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// Writes digits grouped in threes with "," and returns the end.
char* WriteGroupedDigits(char* out, std::string_view digits) {
    std::size_t lead = digits.size() % 3;
    if (lead == 0) {
        lead = 3;
    }
    std::memcpy(out, digits.data(), lead);
    out += lead;
    for (std::size_t at = lead; at < digits.size(); at += 3) {
        *out++ = ',';
        std::memcpy(out, digits.data() + at, 3);
        out += 3;
    }
    return out;
}

constexpr std::uint64_t kScaleWhole[] = {1, 10, 100};

char* WriteTwo(char* out, std::uint64_t value) {
    std::memcpy(out, kTwoDigits + 2 * value, 2);
    return out + 2;
}

// |value| * 10^decimals rounded half away from zero, exactly: the double's own significand
// times the scale fits 64 bits, so the product's fraction is read off its low bits.
std::uint64_t ScaledRounded(double magnitude, int decimals) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (1ull << 52);
    const int binaryExponent = (biased == 0 ? 1 : biased) - 1075;
    const std::uint64_t product = significand * kScaleWhole[decimals];  // below 2^60
    if (binaryExponent >= 0) {
        return product << binaryExponent;  // the caller keeps the result below 2^53
    }
    const int shift = -binaryExponent;
    if (shift > 61) {
        return 0;  // below a quarter
    }
    const std::uint64_t whole = product >> shift;
    const std::uint64_t rest = product & ((1ull << shift) - 1);
    return whole + (rest >= (1ull << (shift - 1)) ? 1 : 0);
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

char* WriteGrouped(char* out, double value, int decimals) {
    assert(decimals >= 0 && decimals <= 2);
    if (std::isnan(value)) {
        std::memcpy(out, "NaN", 3);
        return out + 3;
    }
    if (std::isinf(value)) {
        if (value > 0) {
            std::memcpy(out, "Infinity", 8);
            return out + 8;
        }
        std::memcpy(out, "-Infinity", 9);
        return out + 9;
    }
    const double magnitude = std::fabs(value);
    if (magnitude * kScale[decimals] < kExactLimit) {
        std::uint64_t scaled = ScaledRounded(magnitude, decimals);
        // No sign on a value that rounds to zero: -0.001 is shown as 0.
        const bool negative = value < 0 && scaled != 0;
        if (decimals == 2 && !negative && scaled < 100000) {
            // The suffixed amounts, 1.00 to 999.99: written in place, two digits at a time.
            const std::uint64_t whole = scaled / 100;
            if (whole >= 100) {
                *out++ = static_cast<char>('0' + whole / 100);
                out = WriteTwo(out, whole % 100);
            } else if (whole >= 10) {
                out = WriteTwo(out, whole);
            } else {
                *out++ = static_cast<char>('0' + whole);
            }
            *out++ = '.';
            return WriteTwo(out, scaled % 100);
        }
        // Written backwards into a local buffer, then copied in one go.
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
        if (negative) {
            *--write = '-';
        }
        const auto length = static_cast<std::size_t>(end - write);
        std::memcpy(out, write, length);
        return out + length;
    }
    // Too large for a fraction to matter: the shortest digits, padded out with zeros.
    if (value < 0) {
        *out++ = '-';
    }
    char raw[32];
    const auto written =
        std::to_chars(raw, raw + sizeof raw, magnitude, std::chars_format::scientific);
    const std::string_view scientific(raw, static_cast<std::size_t>(written.ptr - raw));
    const std::size_t exponentAt = scientific.find('e');
    int exponent = 0;
    std::from_chars(scientific.data() + exponentAt + 2, scientific.data() + scientific.size(),
                    exponent);
    char digits[320];
    std::size_t count = 0;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            digits[count++] = c;
        }
    }
    const auto wanted = static_cast<std::size_t>(exponent) + 1;
    if (count < wanted) {
        std::memset(digits + count, '0', wanted - count);
    }
    out = WriteGroupedDigits(out, std::string_view(digits, wanted));
    if (decimals > 0) {
        *out++ = '.';
        std::memset(out, '0', static_cast<std::size_t>(decimals));
        out += decimals;
    }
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
