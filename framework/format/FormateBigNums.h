#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "framework/format/FormateNums.h"
#include "framework/values/BigValue.h"
#include "framework/values/NumberText.h"

namespace deepvein {

// Short text for a gold amount, with the suffixes of FormateNums, reaching far
// beyond a double: 1.234e7 -> "12.34M", 10^2040 -> "1.00zz", 10^2043 -> "1.00e2043".
class FormateBigNums : public FormateNums {
public:
    static std::string GetFormate(const BigValue& value);
    // The same text without allocating: held inline, or written into `out` (at least
    // NumberText::kCapacity chars) with its length returned.
    static NumberText GetFormateText(const BigValue& value);
    static std::size_t GetFormateChars(const BigValue& value, std::span<char> out);
};

}  // namespace deepvein
