#pragma once

#include <string>

#include "framework/format/FormateNums.h"
#include "framework/values/BigValue.h"

namespace deepvein {

// Short text for a gold amount, with the suffixes of FormateNums, reaching far
// beyond a double: 1.234e7 -> "12.34M", 10^2040 -> "1.00zz", 10^2043 -> "1.00e2043".
class FormateBigNums : public FormateNums {
public:
    static std::string GetFormate(const BigValue& value);
};

}  // namespace deepvein
