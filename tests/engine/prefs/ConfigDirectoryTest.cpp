/*
 * Feeds ConfigDirectory::Resolve a table of fake environments through a lookup callable, so the
 * cases don't depend on the variables of the running process.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/prefs/ConfigDirectory.h"

namespace deepvein::engine {
namespace {

struct Case {
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

TEST(ConfigDirectoryTest, FollowsOverrideThenXdgThenHome) {
    const Case cases[] = {
        {{{"DEEPVEIN_CONFIG_DIR", "/opt/dv"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
         "/opt/dv"},
        {{{"DEEPVEIN_CONFIG_DIR", ""}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/deepvein"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}}, "/h/.config/deepvein"},
        {{{"HOME", "/h"}}, "/h/.config/deepvein"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers nullptr for an absent name, as std::getenv does, so the empty override in the
        // second case stays distinct from an unset one.
        auto lookup = [&c](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(ConfigDirectory::Resolve(lookup), c.expected);
    }
}

}  // namespace
}  // namespace deepvein::engine
