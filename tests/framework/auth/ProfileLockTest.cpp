/*
 * Checks that a profile lock has one holder at a time, is free again once its object is destroyed,
 * and leaves a file only the owner can read and write.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/auth/ProfileLock.h"

namespace deepvein {
namespace {

TEST(ProfileLockTest, OneHolderAtATimeAndTheProfileIsFreeAgainWhenItGoes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-lock-XXXXXX");
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The "profile" directory does not exist yet, so taking the lock has to create it.
    const std::filesystem::path file = std::filesystem::path(pattern) / "profile" / "profile.lock";
    {
        std::optional<ProfileLock> first(std::in_place, file);
        EXPECT_TRUE(first->Held());
        EXPECT_FALSE(ProfileLock(file).Held());
        first.reset();
        EXPECT_TRUE(ProfileLock(file).Held());
    }
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // An empty path still counts as held.
    EXPECT_TRUE(ProfileLock({}).Held());
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace deepvein
