/*
 * Formats a plain number by size: WriteSmall handles anything below 1000, and larger values are
 * divided down and passed to WriteScaled with their power of one thousand. The text and string
 * variants both go through GetFormateChars, so they agree. The suffix table is shared static
 * state, which CreateNameList extends in place.
 */
#include "framework/format/FormateNums.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "framework/format/GroupedNumber.h"
#include "framework/values/ShortestDouble.h"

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
        // The second letter runs fastest, so "aa" lands at index 5 (10^15), "ab" at 6 and "ba" at
        // 31.
        for (const char* second : _alphabet) {
            _names.push_back(std::string(first) + second);
        }
    }
}

char* FormateNums::WriteSmall(char* out, double value) {
    // Fewer decimals as the value grows: 123.4 becomes 123, 12.34 becomes 12.3 and 5.256 becomes
    // 5.26. Negative values always round to two.
    const int decimals = value > 99 ? 0 : value > 9 ? 1 : 2;
    const double rounded = detail::RoundHalfEven(value, decimals);
    int shown = 2;
    if (!std::isfinite(rounded) || detail::IsWhole(rounded)) {
        shown = 0;
    } else if (detail::IsWhole(rounded * 10)) {
        // Drops a trailing zero: 5.5 prints one decimal, not "5.50".
        shown = 1;
    }
    return detail::WriteGrouped(out, rounded, shown);
}

char* FormateNums::WriteScaled(char* out, double shown, std::size_t power) {
    out = detail::WriteGrouped(out, shown, 2);
    if (power < _names.size()) {
        // At most two letters: copied by hand rather than through a library call.
        for (char letter : _names[power]) {
            *out++ = letter;
        }
        return out;
    }
    *out++ = 'e';
    // Without a suffix the exponent is written out: power 5 gives "e15".
    return detail::WriteDecimal(out, 3 * power);
}

std::size_t FormateNums::GetFormateChars(double value, std::span<char> out) {
    assert(out.size() >= NumberText::kCapacity);
    char* const begin = out.data();
    // Negated so that NaN, which fails every comparison, also takes this branch.
    if (!(value >= 1000)) {
        return static_cast<std::size_t>(WriteSmall(begin, value) - begin);  // NaN prints as such
    }
    if (std::isinf(value)) {
        std::memcpy(begin, "Infinity", 8);  // dividing would never get below 1000
        return 8;
    }
    std::size_t power = 0;
    while (value >= 1000) {
        value /= 1000;
        ++power;
    }
    return static_cast<std::size_t>(WriteScaled(begin, value, power) - begin);
}

NumberText FormateNums::GetFormateText(double value) {
    NumberText text;
    text.SetSize(GetFormateChars(value, text.Buffer()));
    return text;
}

std::string FormateNums::GetFormate(double value) {
    char buffer[NumberText::kCapacity];
    return std::string(buffer, GetFormateChars(value, buffer));
}

}  // namespace deepvein
