/*
 * Checks that an address is trimmed and lower-cased, or refused when malformed.
 */
#include <gtest/gtest.h>

#include "server/identity/Email.h"

namespace deepvein::backend {
namespace {

TEST(EmailTest, NormalisesOrRefuses) {
    // The length 13 keeps the NUL byte inside the text, where a plain literal would end at it. The
    // long case has 250 letters plus "@b.org", 256 characters in all.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Ann@Mail.ORG", "ann@mail.org"},
        {"  ann@mail.org\t", "ann@mail.org"},
        {"ann", std::nullopt},
        {"@mail.org", std::nullopt},
        {"ann@", std::nullopt},
        {"a@b@c", std::nullopt},
        {"an n@mail.org", std::nullopt},
        {std::string("ann@mail\0.org", 13), std::nullopt},
        {std::string(250, 'a') + "@b.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(NormaliseEmail(input), expected) << input;
    }
}

}  // namespace
}  // namespace deepvein::backend
