/*
 * Checks that URL-safe Base64 without padding decodes to the bytes that went in, and that
 * malformed text is refused.
 */
#include <gtest/gtest.h>

#include "server/identity/Sodium.h"

namespace deepvein::backend {
namespace {

TEST(Base64UrlTest, RoundTripsAndRefusesWhatNoEncoderWrites) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string bytes = RandomBytes(length);
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes) << length;
    }
    EXPECT_EQ(Base64UrlDecode("-_8"), std::string("\xfb\xff", 2));
    // AB has the right alphabet, but the four bits left over after its one byte are not zero.
    for (const char* bad : {"A", "AB", "AB==", "+/8", "QQ.", "QQ\n"}) {
        EXPECT_FALSE(Base64UrlDecode(bad)) << bad;
    }
}

}  // namespace
}  // namespace deepvein::backend
