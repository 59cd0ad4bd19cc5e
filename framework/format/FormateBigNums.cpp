#include "framework/format/FormateBigNums.h"

#include <cassert>
#include <charconv>
#include <cstring>

namespace deepvein {
namespace {
constexpr double kShift[3] = {1.0, 10.0, 100.0};
}

std::size_t FormateBigNums::GetFormateChars(const BigValue& value, std::span<char> out) {
    assert(out.size() >= NumberText::kCapacity);
    char* const begin = out.data();
    if (value.IsNaN()) {
        std::memcpy(begin, "NaN", 3);
        return 3;
    }
    if (value.IsInfinity()) {
        return value.IsNegative() ? (std::memcpy(begin, "-Infinity", 9), 9)
                                  : (std::memcpy(begin, "Infinity", 8), 8);
    }
    const std::int64_t exponent = value.Exponent();
    // Below 1000: every negative value, and a normalised one under three digits.
    if (value.IsNegative() || exponent < 3) {
        // The double its text form reads back as: exact inside the window where the text
        // is the double's own; outside it (tiny or hugely negative) read the text itself.
        double plain = 0.0;
        if (exponent >= -6 && exponent <= 20) {
            plain = value.ToDouble();
        } else {
            char text[BigValue::kMaxTextLength];
            std::from_chars(text, text + value.ToChars(text), plain);
        }
        return static_cast<std::size_t>(WriteSmall(begin, plain) - begin);
    }
    const auto power = static_cast<std::size_t>(exponent / 3);
    return static_cast<std::size_t>(
        WriteScaled(begin, value.Mantissa() * kShift[exponent % 3], power) - begin);
}

NumberText FormateBigNums::GetFormateText(const BigValue& value) {
    NumberText text;
    text.SetSize(GetFormateChars(value, text.Buffer()));
    return text;
}

std::string FormateBigNums::GetFormate(const BigValue& value) {
    char buffer[NumberText::kCapacity];
    return std::string(buffer, GetFormateChars(value, buffer));
}

}  // namespace deepvein
