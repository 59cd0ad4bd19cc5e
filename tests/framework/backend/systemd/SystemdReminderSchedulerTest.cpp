/*
 * Checks how reminders become commands for the user's systemd manager, and that queued commands
 * run in order. The first tests compare argument lists without running anything. The queue test
 * runs real mkdir and rm commands and judges them by the folders they leave. The last one
 * schedules and cancels a real timer, and is skipped where the scheduler cannot be used. Commands
 * run in the background, so a test drains the queue, or lets it be destroyed, before looking at
 * the effect.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/backend/systemd/SystemdReminderScheduler.h"

namespace deepvein {
namespace {

// The fixed fire time keeps the expected calendar text constant. The test that really schedules
// replaces it.
Reminder MakeReminder(std::string title, std::string text) {
    return {std::move(title), std::move(text), "/opt/game/icons/small.svg",
            "/opt/game/icons/large.svg", LocalDateTime::FromParts(2026, 3, 14, 11, 0, 0)};
}

TEST(SystemdReminderScheduler, EachReminderIsATransientTimerThatRunsNotifySend) {
    const ReminderChannel channel{"Notifications", "Reminders", "When gold waits", 3};
    const auto argv = SystemdReminderScheduler::SendCommand(
        MakeReminder("Your miners dug", "Come back"), channel, "deepvein-reminder-7-1");
    // The channel's second field serves as the app name and as the prefix of the description, and
    // the larger of the two icons is passed on. The first "--" ends the options of systemd-run,
    // the second those of notify-send.
    const std::vector<std::string> expected = {"systemd-run",
                                               "--user",
                                               "--quiet",
                                               "--collect",
                                               "--unit=deepvein-reminder-7-1",
                                               "--description=Reminders: Your miners dug",
                                               "--on-calendar=2026-03-14 11:00:00",
                                               "--timer-property=AccuracySec=1s",
                                               "--",
                                               "notify-send",
                                               "--app-name=Reminders",
                                               "--icon=/opt/game/icons/large.svg",
                                               "--",
                                               "Your miners dug",
                                               "Come back"};
    EXPECT_EQ(argv, expected);
}

TEST(SystemdReminderScheduler, TextsStayOneArgumentAndLoseWhatTheManagerWouldExpand) {
    const auto argv = SystemdReminderScheduler::SendCommand(
        MakeReminder("-rf $HOME; %h", "a\nb `id` \"q\""), {}, "deepvein-reminder-1-1");
    // The default channel has empty texts, yet the count is the same 15: empty values still take
    // their place, so the title stays at 13 and the body at 14.
    ASSERT_EQ(argv.size(), 15u);
    // After "--", a leading dash is a title, not an option of notify-send.
    EXPECT_EQ(argv[12], "--");
    // The "$" and "%" are dropped, while the semicolon and the spaces stay.
    EXPECT_EQ(argv[13], "-rf HOME; h");
    // The line break goes, joining "a" and "b"; backticks and quotes are left alone.
    EXPECT_EQ(argv[14], "ab `id` \"q\"");
}

TEST(SystemdReminderScheduler, CancelStopsOnlyTheGamesOwnTimers) {
    // The pattern reaches systemctl as it is written, and systemctl matches it against the units
    // itself. The ".timer" ending keeps it to timers.
    const std::vector<std::string> expected = {"systemctl", "--user", "stop", "--",
                                               "deepvein-reminder-*.timer"};
    EXPECT_EQ(SystemdReminderScheduler::CancelCommand(), expected);
}

TEST(CommandQueue, RunsTheCommandsInTheOrderAsked) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("deepvein-queue-" + std::to_string(::getpid()));
    // Plain mkdir fails on a folder that already exists, so leftovers under the same process id
    // must go first.
    std::filesystem::remove_all(directory);
    {
        CommandQueue queue;
        // Each folder needs the one before: out of order, the deepest would be missing.
        std::filesystem::path path = directory;
        // Makes the directory, then "0", "0/1" and "0/1/2". The last name appended, "3", is never
        // created.
        for (int i = 0; i < 4; ++i) {
            queue.Run({"mkdir", path.string()});
            path /= std::to_string(i);
        }
        queue.Drain();
        EXPECT_TRUE(std::filesystem::is_directory(directory / "0" / "1" / "2"));
        queue.Run({"rm", "-r", "--", directory.string()});
    }  // the destructor lets the last command finish
    EXPECT_FALSE(std::filesystem::exists(directory));
    CommandQueue missing;
    missing.Run({"deepvein-no-such-program"});  // logged, and the queue goes on
    missing.Drain();
}

// Against the user's own service manager: a reminder scheduled a day ahead shows among the
// timers, and cancelling removes it.
TEST(SystemdReminderScheduler, TheUsersServiceManagerKeepsAndCancelsTheTimers) {
    std::string why;
    auto scheduler = SystemdReminderScheduler::Probe(why);
    if (!scheduler) {
        GTEST_SKIP() << "no reminders on this machine: " << why;
    }
    // Returns the whole timer listing as one string. Lines longer than the buffer arrive in pieces
    // and are joined again. If the command cannot be started the result is empty, which fails the
    // first search below.
    auto timers = [] {
        std::string out;
        if (FILE* pipe = ::popen("systemctl --user list-timers --all --no-legend", "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
                out += buffer;
            }
            ::pclose(pipe);
        }
        return out;
    };
    scheduler->RegisterChannel({"Notifications", "Deepvein test", "", 3});
    Reminder reminder = MakeReminder("Deepvein test", "scheduled by a test");
    // A day ahead, so the timer cannot fire while the test runs.
    reminder.fireTime = LocalDateTime::Now().AddHours(24);
    scheduler->Send(reminder, "Notifications");
    // Send only queues the command; the listing is meaningful once the queue has run it.
    scheduler->Drain();
    EXPECT_NE(timers().find(SystemdReminderScheduler::kUnitPrefix), std::string::npos);
    scheduler->CancelAll();
    scheduler->Drain();
    EXPECT_EQ(timers().find(SystemdReminderScheduler::kUnitPrefix), std::string::npos);
}

}  // namespace
}  // namespace deepvein
