#pragma once

#include <string>

#include "framework/notifications/LocalDateTime.h"

namespace deepvein {

// The channel reminders are shown under: the desktop lists them by its name.
struct ReminderChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the scheduler's default level
};

// The images a reminder shows, as absolute paths of files the desktop reads itself.
struct ReminderIcons {
    std::string small;
    std::string large;
};

// One reminder to show at `fireTime`, whether or not the game is running then.
struct Reminder {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
};

// The device's scheduler of local reminders, as the game uses it. Implementations never block
// the caller: work that talks to the system runs elsewhere, in the order it was asked for.
class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;

    virtual void RegisterChannel(const ReminderChannel& channel) = 0;
    virtual void Send(const Reminder& reminder, const std::string& channelId) = 0;
    // Removes every reminder this game scheduled and that has not been shown yet.
    virtual void CancelAll() = 0;
};

}  // namespace deepvein
