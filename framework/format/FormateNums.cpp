#include "framework/format/FormateNums.h"

#include <cmath>

#include "framework/format/NumberText.h"

namespace deepvein {
namespace {
constexpr std::size_t kInitialNames = 5;
}

void FormateNums::CreateNameList() {
    // A second call would append "aa".."zz" again and give 10^2043 the suffix "aa".
    if (_names.size() != kInitialNames) {
        return;
    }
    _names.reserve(kInitialNames + 26 * 26);
    for (const char* first : _alphabet) {
        for (const char* second : _alphabet) {
            _names.push_back(std::string(first) + second);
        }
    }
}

std::string FormateNums::FormateSmall(double value) {
    const int decimals = value > 99 ? 0 : value > 9 ? 1 : 2;
    const double rounded = detail::RoundHalfEven(value, decimals);
    int shown = 2;
    if (!std::isfinite(rounded) || detail::IsWhole(rounded)) {
        shown = 0;
    } else if (detail::IsWhole(rounded * 10)) {
        shown = 1;
    }
    return detail::FormatGrouped(rounded, shown);
}

std::string FormateNums::FormateScaled(double shown, std::size_t power) {
    std::string text;  // short enough to stay in the string's own buffer
    detail::AppendGrouped(text, shown, 2);
    if (power < _names.size()) {
        text.append(_names[power]);
    } else {
        text.push_back('e');
        text.append(std::to_string(3 * power));
    }
    return text;
}

std::string FormateNums::GetFormate(double value) {
    if (!(value >= 1000)) {
        return FormateSmall(value);  // NaN lands here too and prints as such
    }
    if (std::isinf(value)) {
        return "Infinity";  // dividing would never get below 1000
    }
    std::size_t power = 0;
    while (value >= 1000) {
        value /= 1000;
        ++power;
    }
    return FormateScaled(value, power);
}

}  // namespace deepvein
