#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "framework/values/BigValue.h"

namespace deepvein::fuzz {

// Stops the run with a message; libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz check failed: %.*s: %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Every value is normalised: zero is (0, 0), NaN and the infinities have their own
// forms, any other value has 1 <= |mantissa| < 10.
inline void CheckNormalised(const BigValue& value, std::string_view input) {
    const double m = value.Mantissa();
    if (std::isnan(m)) {
        return;
    }
    if (std::isinf(m)) {
        if (value.Exponent() != std::numeric_limits<std::int64_t>::max()) {
            Fail("infinity without the largest exponent", input);
        }
        return;
    }
    if (m == 0.0) {
        if (value.Exponent() != 0 || std::signbit(m)) {
            Fail("zero not stored as (0, 0)", input);
        }
        return;
    }
    if (!(std::fabs(m) >= 1.0 && std::fabs(m) < 10.0)) {
        Fail("mantissa outside [1, 10)", input);
    }
}

}  // namespace deepvein::fuzz
