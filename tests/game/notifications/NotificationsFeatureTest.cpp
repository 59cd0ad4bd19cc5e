/*
 * Pauses the engine, which leaves the reminders pending, and checks that both icons of each one
 * are absolute paths to existing SVG files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/support/GameSceneFixture.h"

namespace deepvein {
namespace {

using NotificationsFeatureTest = testing::GameSceneFixture;

TEST_F(NotificationsFeatureTest, RemindersShowTheGamesIconByItsAbsolutePath) {
    _engine.Pause();
    // Asserted, because the loop below would pass without checking anything on an empty list.
    ASSERT_EQ(_reminders.Pending().size(), 3u);
    for (const auto& [reminder, channel] : _reminders.Pending()) {
        for (const std::filesystem::path icon : {reminder.smallIcon, reminder.largeIcon}) {
            EXPECT_TRUE(icon.is_absolute()) << icon;
            EXPECT_TRUE(std::filesystem::is_regular_file(icon)) << icon;
            EXPECT_EQ(icon.extension(), ".svg") << icon;
        }
    }
}

}  // namespace
}  // namespace deepvein
