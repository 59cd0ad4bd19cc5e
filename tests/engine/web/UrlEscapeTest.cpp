/*
 * Checks the escaping of URL components against a table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "engine/web/UrlEscape.h"

namespace deepvein::engine {
namespace {

TEST(UrlEscapeTest, OnlyUnreservedCharactersStayAsTheyAre) {
    // Text beyond ASCII is escaped byte by byte in UTF-8, so "ë" becomes %C3%AB, and a space
    // becomes %20.
    const std::pair<const char*, const char*> cases[] = {
        {"com.deepvein.game", "com.deepvein.game"},
        {"a.b+tag@mail.example", "a.b%2Btag%40mail.example"},
        {"x&game=other#frag", "x%26game%3Dother%23frag"},
        {"Zoë Ü", "Zo%C3%AB%20%C3%9C"},
        {"~_-", "~_-"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(EscapeUrlComponent(text), expected) << text;
    }
}

}  // namespace
}  // namespace deepvein::engine
