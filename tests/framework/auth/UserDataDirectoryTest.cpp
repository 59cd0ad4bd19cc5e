/*
 * Checks which directory is chosen for user data when several environment variables compete, with
 * each row supplying its own variables through a lookup function.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/auth/UserDataDirectory.h"

namespace deepvein {
namespace {

TEST(UserDataDirectoryTest, OverrideThenXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const Case cases[] = {
        {{{"DEEPVEIN_USER_DATA_DIR", "/opt/dv"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/opt/dv"},
        {{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/deepvein"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/deepvein"},
        {{{"HOME", "/h"}}, "/h/.local/share/deepvein"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Plays the part of getenv, where null means unset. The returned pointer refers into the
        // row's map, which outlives the call. A relative XDG_DATA_HOME is passed over for HOME,
        // and with nothing set the path is empty.
        const auto resolved = UserDataDirectory::Resolve([&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(resolved.string(), c.expected);
    }
}

}  // namespace
}  // namespace deepvein
