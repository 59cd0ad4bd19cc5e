#include "framework/format/FormateBigNums.h"

#include <charconv>

namespace deepvein {
namespace {
constexpr double kShift[3] = {1.0, 10.0, 100.0};
}

std::string FormateBigNums::GetFormate(const BigValue& value) {
    if (value.IsNaN()) {
        return "NaN";
    }
    if (value.IsInfinity()) {
        return value.IsNegative() ? "-Infinity" : "Infinity";
    }
    // Below 1000: every negative value, and a normalised one under three digits.
    if (value.IsNegative() || value.Exponent() < 3) {
        // The double its text form reads back as: exact inside the window where the text
        // is the double's own; outside it (tiny or hugely negative) read the text itself.
        const std::int64_t exponent = value.Exponent();
        double plain = 0.0;
        if (exponent >= -6 && exponent <= 20) {
            plain = value.ToDouble();
        } else {
            const std::string text = value.ToString();
            std::from_chars(text.data(), text.data() + text.size(), plain);
        }
        return FormateSmall(plain);
    }
    const std::int64_t exponent = value.Exponent();
    const auto power = static_cast<std::size_t>(exponent / 3);
    return FormateScaled(value.Mantissa() * kShift[exponent % 3], power);
}

}  // namespace deepvein
