/*
 * Drives a Notification through engine pauses and resumes and compares what a recording scheduler
 * holds with the expected reminders. Make puts Localization and Notification on one root node, and
 * the test itself calls Initialize with the table Make leaves in _lang. From then on control runs
 * through the engine: Pause fills the scheduler and Resume empties it. Time comes from _now, so a
 * test sets it before pausing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAssets.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Node.h"
#include "framework/localization/Localization.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/RecordingReminderScheduler.h"
#include "log/LogOutput.h"

namespace deepvein {
namespace {

const ReminderIcons kIcons{"/opt/game/small.svg", "/opt/game/large.svg"};

// A Notification on the shipped English table, its clock fixed by the test.
class NotificationTest : public testing::Test {
protected:
    // Returns the component before Initialize, so a test can also pause it in that state. The
    // clock lambda reads _now at each call instead of copying it, so later changes to _now count.
    // A null scheduler is accepted and leaves reminders off.
    Notification& Make(ReminderScheduler* scheduler) {
        engine::Node& root = _engine.GetScene().CreateRoot("Game");
        _lang = &root.AddComponent<Localization>(_prefs, _assets, "English",
                                                 LocalizationSettings::FromAssets(_assets));
        _lang->Initialize();
        return root.AddComponent<Notification>(
            engine::ReadJsonRecord<NotificationSettings>(_assets.Load("data/notifications.json")),
            scheduler, kIcons, [this] { return _now; });
    }
    // Keeps the scheduler's own order, so a comparison checks the sequence as well as the times.
    std::vector<std::string> FireTimes() const {
        std::vector<std::string> times;
        for (const auto& [reminder, channel] : _scheduler.Pending()) {
            times.push_back(reminder.fireTime.ToString());
        }
        return times;
    }
    // Matches a whole captured line, level prefix included, not a part of one.
    bool Logged(std::string_view line) const {
        return std::find(_log.begin(), _log.end(), line) != _log.end();
    }

    engine::Engine _engine;
    engine::TextAssets _assets{engine::TextAssets::DefaultRoot()};
    engine::Preferences _prefs{{}};
    Localization* _lang = nullptr;
    RecordingReminderScheduler _scheduler;
    LocalDateTime _now = LocalDateTime::FromParts(2026, 3, 14, 10, 0, 0);
    std::vector<std::string> _log;
    // Declared after _log, so it is destroyed first and its lambda cannot write to a vector that
    // is gone.
    logging::LogOutput::Redirect _capture{
        [this](std::string_view line) { _log.emplace_back(line); }};
};

struct PauseCase {
    LocalDateTime now;
    std::vector<std::string> fireTimes;
};

TEST_F(NotificationTest, APauseSchedulesAnHourADayAndTwoDaysLaterOnTheWallClock) {
    const PauseCase cases[] = {
        {LocalDateTime::FromParts(2026, 3, 14, 10, 0, 0),
         {"2026-03-14 11:00:00", "2026-03-15 10:00:00", "2026-03-16 10:00:00"}},
        // Over a month's and a year's end.
        {LocalDateTime::FromParts(2026, 12, 31, 23, 30, 5),
         {"2027-01-01 00:30:05", "2027-01-01 23:30:05", "2027-01-02 23:30:05"}},
        // A leap day.
        {LocalDateTime::FromParts(2028, 2, 28, 9, 15, 0),
         {"2028-02-28 10:15:00", "2028-02-29 09:15:00", "2028-03-01 09:15:00"}},
    };
    Notification& notification = Make(&_scheduler);
    notification.Initialize(*_lang);
    for (const PauseCase& pause : cases) {
        // Must come before the pause, which counts from this clock: 2028-02-28 09:15:00 plus two
        // days is 2028-03-01, with the 29th in between.
        _now = pause.now;
        _engine.Pause();
        EXPECT_EQ(FireTimes(), pause.fireTimes) << pause.now.ToString();
        // Clears this case's three reminders; if they stayed, the next FireTimes would return them
        // too.
        _engine.Resume();
    }
    // Pauses once more because the loop's last Resume left nothing pending to inspect.
    _engine.Pause();
    // Fatal on a mismatch, since the loop below indexes three entries.
    ASSERT_EQ(_scheduler.Pending().size(), 3u);
    const char* titles[] = {"NotificationHour", "NotificationDay", "NotificationDays"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [reminder, channel] = _scheduler.Pending()[i];
        EXPECT_EQ(reminder.title, _lang->GetLocalized(titles[i]));
        EXPECT_EQ(reminder.text, _lang->GetLocalized("ClickToReceive"));
        EXPECT_EQ(reminder.smallIcon, kIcons.small);
        EXPECT_EQ(reminder.largeIcon, kIcons.large);
        EXPECT_EQ(channel, "Notifications");
    }
    EXPECT_TRUE(Logged("[Info]: Added new notifications"));
}

TEST_F(NotificationTest, StartRegistersTheChannelAndCancelsWhatAnEarlierRunLeft) {
    _scheduler.Send({}, "Notifications");  // left by the last run, from the background
    Notification& notification = Make(&_scheduler);
    notification.Initialize(*_lang);
    EXPECT_TRUE(notification.IsAvailable());
    EXPECT_EQ(_scheduler.Channel().id, "Notifications");
    EXPECT_EQ(_scheduler.Channel().name, _lang->GetLocalized("Notifications"));
    EXPECT_EQ(_scheduler.Channel().description, _lang->GetLocalized("NotificationsDescription"));
    EXPECT_EQ(_scheduler.Channel().importance, 3);
    // Shows that Initialize cancelled the reminder sent before the component existed.
    EXPECT_TRUE(_scheduler.Pending().empty());
    EXPECT_TRUE(Logged("[Info]: Cancel all notifications"));
}

TEST_F(NotificationTest, PauseAndResumeLeaveNoReminder) {
    Make(&_scheduler).Initialize(*_lang);
    _engine.Pause();
    _engine.Resume();
    EXPECT_TRUE(_scheduler.Pending().empty());
}

TEST_F(NotificationTest, APauseBeforeInitializeSchedulesNothing) {
    Notification& notification = Make(&_scheduler);
    _engine.Pause();
    _engine.Resume();
    EXPECT_TRUE(_scheduler.Pending().empty());
    // An empty list alone would not show that the resume left the scheduler untouched; a cancel
    // count of zero does.
    EXPECT_EQ(_scheduler.Cancels(), 0);
    EXPECT_FALSE(notification.IsAvailable());
}

TEST_F(NotificationTest, WithoutASchedulerRemindersAreOff) {
    Notification& notification = Make(nullptr);
    notification.Initialize(*_lang);
    _engine.Pause();
    EXPECT_FALSE(notification.IsAvailable());
    EXPECT_FALSE(Logged("[Info]: Added new notifications"));
}

}  // namespace
}  // namespace deepvein
