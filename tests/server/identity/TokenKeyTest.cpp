/*
 * Loads the token key from a file, creating it on first use, or from a setting given as Base64
 * text, and checks that unfit keys throw.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "server/identity/Sodium.h"
#include "server/identity/TokenKey.h"
#include "tests/server/support/TestStore.h"

namespace deepvein::backend {
namespace {

TEST(TokenKeyTest, CreatesAPrivateKeyFileOnceAndReadsItBack) {
    const std::string dir = testing::MakeTempDir();
    const std::string path = dir + "/token.key";
    const std::string key = LoadTokenKey(std::nullopt, path);
    EXPECT_EQ(key.size(), 32u);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type and leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // The second call must read the file: a new key would void the tokens signed with the first.
    EXPECT_EQ(LoadTokenKey(std::nullopt, path), key);
    // A key others can read is refused rather than used.
    chmod(path.c_str(), 0644);
    EXPECT_THROW(LoadTokenKey(std::nullopt, path), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(TokenKeyTest, TheSettingWinsAndMustBeThirtyTwoBytes) {
    const std::string key(32, 'z');
    // Nothing exists at this path, so the key can only have come from the setting.
    EXPECT_EQ(LoadTokenKey(Base64UrlEncode(key), "/nonexistent/never"), key);
    // Valid Base64, but it decodes to 5 bytes.
    EXPECT_THROW(LoadTokenKey(Base64UrlEncode("short"), "/x"), std::runtime_error);
    EXPECT_THROW(LoadTokenKey(std::string("not base64 !"), "/x"), std::runtime_error);
}

}  // namespace
}  // namespace deepvein::backend
