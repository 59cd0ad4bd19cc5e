#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "framework/values/NumberText.h"

namespace deepvein {

// Short text for a plain number (gems, levels, counts): one suffix per power of
// one thousand, "1.50K", "2.00M", "3.25aa", so any amount fits a button.
class FormateNums {
public:
    // Adds the 676 two-letter suffixes "aa".."zz" after "", "K", "M", "B", "T".
    // Called once at launch; until then amounts from 10^15 print in the "e" form.
    static void CreateNameList();

    static std::string GetFormate(double value);
    // The same text without allocating: held inline, or written into `out` (at least
    // NumberText::kCapacity chars) with its length returned.
    static NumberText GetFormateText(double value);
    static std::size_t GetFormateChars(double value, std::span<char> out);

    // The suffix for each power of one thousand: entry n stands for 1000^n.
    static const std::vector<std::string>& Names() { return _names; }

protected:
    // Values below 1000, zero and negatives: 0, 1 or 2 decimals, halves to even, grouped.
    static char* WriteSmall(char* out, double value);
    // "{0:N2}{1}" with the suffix of 1000^power, or "{0:N2}e{1}" past the last suffix.
    static char* WriteScaled(char* out, double shown, std::size_t power);

private:
    static inline std::vector<std::string> _names = {"", "K", "M", "B", "T"};
    static constexpr const char* _alphabet[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                  "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                  "s", "t", "u", "v", "w", "x", "y", "z"};
};

}  // namespace deepvein
