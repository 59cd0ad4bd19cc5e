/*
 * Checks the links that BonusLink builds from catalogue text: a store page from a host and a
 * package name, and a community page from a single address. Each test runs a table of inputs
 * through one function, which returns either the full https address or an empty optional when it
 * refuses the input.
 */
#include <gtest/gtest.h>

#include "game/bonuses/BonusLink.h"

namespace deepvein {
namespace {

struct StoreCase {
    const char* host;
    const char* package;
    const char* url;  // nullptr: refused
};

TEST(BonusLink, StorePagesAreHttpsOnTheCataloguesHostWithAPlainPackageName) {
    // The first row is the accepted form and each later row spoils one part of it: extra query or
    // fragment text, an empty or missing name segment, or a host with user info, a port, a path,
    // no dot or a leading hyphen.
    const StoreCase cases[] = {
        {"play.google.com", "com.deepvein.game",
         "https://play.google.com/store/apps/details?id=com.deepvein.game"},
        {"play.google.com", "com.deepvein.game&id=evil", nullptr},
        {"play.google.com", "com.deepvein.game#x", nullptr},
        {"play.google.com", "com..game", nullptr},
        {"play.google.com", "game", nullptr},
        {"play.google.com", "", nullptr},
        {"evil.example@play.google.com", "com.deepvein.game", nullptr},
        {"play.google.com:8080", "com.deepvein.game", nullptr},
        {"play.google.com/x", "com.deepvein.game", nullptr},
        {"localhost", "com.deepvein.game", nullptr},
        {"-bad.example", "com.deepvein.game", nullptr},
    };
    for (const StoreCase& c : cases) {
        const auto url = BonusLink::StorePage(c.host, c.package);
        if (c.url == nullptr) {
            EXPECT_FALSE(url) << c.host << " " << c.package << " -> " << url.value_or("");
        } else {
            // The fallback text turns an unexpected refusal into a readable mismatch instead of an
            // exception.
            EXPECT_EQ(url.value_or("(refused)"), c.url);
        }
    }
}

TEST(BonusLink, TheCommunityPageIsAHostAndAPlainPathOverHttps) {
    // The scheme is added by the function, so an address that already carries one is refused, even
    // https.
    const std::pair<const char*, const char*> cases[] = {
        {"discord.gg/deepvein", "https://discord.gg/deepvein"},
        {"community.deepvein.example", "https://community.deepvein.example"},
        {"https://discord.gg/deepvein", nullptr},
        {"javascript:alert(1)", nullptr},
        {"discord.gg/../x", nullptr},
        {"discord.gg//evil.example", nullptr},
        {"discord.gg/a?b", nullptr},
        {"discord.gg/a b", nullptr},
        {"user@discord.gg/x", nullptr},
        {"", nullptr},
    };
    for (const auto& [address, expected] : cases) {
        const auto url = BonusLink::CommunityPage(address);
        if (expected == nullptr) {
            EXPECT_FALSE(url) << address;
        } else {
            EXPECT_EQ(url.value_or("(refused)"), expected);
        }
    }
}

}  // namespace
}  // namespace deepvein
