#pragma once

#include <cstdint>

namespace deepvein {

// The stored form of a big amount in the player's document: a mantissa and a
// power of ten, kept exactly as the live value had them.
struct BigDoubleStruct {
    double Mantissa = 0.0;
    std::int64_t Exponent = 0;

    friend bool operator==(const BigDoubleStruct&, const BigDoubleStruct&) = default;
};

}  // namespace deepvein
