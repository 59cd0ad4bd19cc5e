#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "framework/auth/RememberedSignIn.h"

namespace deepvein {
namespace {

// Each backend keeps its own sign-in: switching between them neither offers one's token to the
// other nor loses it.
TEST(RememberedSignInTest, EachBackendRemembersItsOwnToken) {
    std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-remember-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path directory = pattern;
    ::setenv("DEEPVEIN_USER_DATA_DIR", directory.c_str(), 1);

    const std::string embedded = "embedded:" + (directory / "embedded").string();
    const std::string remote = "https://play.example.com";
    {
        RememberedSignIn first(RememberedSignIn::DefaultFile(embedded));
        first.Remember("r1.embedded-token");
        first.Flush();
    }
    {
        RememberedSignIn other(RememberedSignIn::DefaultFile(remote));
        EXPECT_FALSE(other.Token().has_value());
        other.Remember("r1.remote-token");
        other.Flush();
    }
    EXPECT_EQ(RememberedSignIn(RememberedSignIn::DefaultFile(embedded)).Token(),
              "r1.embedded-token");
    EXPECT_EQ(RememberedSignIn(RememberedSignIn::DefaultFile(remote)).Token(), "r1.remote-token");
    // The same address names the same file on every run.
    EXPECT_EQ(RememberedSignIn::FileName(remote), RememberedSignIn::FileName(remote));
    EXPECT_NE(RememberedSignIn::FileName(remote), RememberedSignIn::FileName(embedded));

    ::unsetenv("DEEPVEIN_USER_DATA_DIR");
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace deepvein
