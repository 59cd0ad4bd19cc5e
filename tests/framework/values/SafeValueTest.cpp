/*
 * Checks that the wrapped integers read back what was assigned while their bytes in memory differ
 * from the plain number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "framework/values/SafeValue.h"

namespace deepvein {
namespace {

// Copies the object's bytes into a plain T. The size check ensures that the whole object is
// compared, and memcpy avoids reading it through a pointer of the wrong type.
template <typename T>
bool HoldsPlain(const SafeValue<T>& safe, T plain) {
    T raw{};
    static_assert(sizeof(safe) == sizeof(raw));
    std::memcpy(&raw, &safe, sizeof raw);
    return raw == plain;
}

TEST(SafeValue, ReadsBackWhatWasAssigned) {
    SafeInt gems = 42;
    EXPECT_EQ(static_cast<int>(gems), 42);
    EXPECT_EQ(gems.ToString(), "42");
    EXPECT_TRUE(gems.Equals(42));
    EXPECT_FALSE(gems.Equals(41));
    // Assigning the same number again must still read back correctly.
    gems = 42;
    EXPECT_EQ(gems.Value(), 42);
    gems = gems + 8;
    EXPECT_EQ(gems.Value(), 50);
}

TEST(SafeValue, DefaultIsZero) {
    EXPECT_EQ(SafeInt{}.Value(), 0);
    EXPECT_EQ(SafeLong{}.Value(), 0);
}

// Zero is included, so an object holding 0 must not be all zero bits.
TEST(SafeValue, NeverHoldsThePlainValueInMemory) {
    for (std::int32_t value : {0, 1, 42, -7, std::numeric_limits<std::int32_t>::max()}) {
        const SafeInt safe = value;
        EXPECT_FALSE(HoldsPlain(safe, value)) << value;
        EXPECT_EQ(safe.Value(), value);
    }
    for (std::int64_t value :
         {std::int64_t{0}, std::int64_t{86400}, std::numeric_limits<std::int64_t>::min()}) {
        const SafeLong safe = value;
        EXPECT_FALSE(HoldsPlain(safe, value)) << value;
        EXPECT_EQ(safe.Value(), value);
        EXPECT_EQ(safe.ToString(), std::to_string(value));
    }
}

}  // namespace
}  // namespace deepvein
