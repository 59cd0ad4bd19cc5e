#pragma once

// Reminders through the user's service manager (systemd --user) and the desktop's notification
// service (notify-send). Supports:
//   - each reminder as a transient timer (systemd-run --user --on-calendar) whose service runs
//     notify-send, so it fires while the game is not running;
//   - the channel's name as the notifications' application name and in the units' description;
//   - cancel all: stops every timer whose unit name carries the game's prefix.
// Commands are argument vectors run in order on a worker thread; nothing goes through a shell.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/backend/systemd/CommandQueue.h"
#include "framework/notifications/ReminderScheduler.h"

namespace deepvein {

class SystemdReminderScheduler final : public ReminderScheduler {
public:
    // The units' names start with this; nothing else is ever stopped.
    static constexpr const char* kUnitPrefix = "deepvein-reminder-";

    // A scheduler when the user's service manager and notify-send are there, else null with
    // the reason in `why`. Looks at files only: starts no program.
    static std::unique_ptr<SystemdReminderScheduler> Probe(std::string& why);

    void RegisterChannel(const ReminderChannel& channel) override { _channel = channel; }
    void Send(const Reminder& reminder, const std::string& channelId) override;
    void CancelAll() override;

    // Waits for the commands asked so far (tests).
    void Drain() { _commands.Drain(); }

    // The command lines, for the checks of what is run.
    static std::vector<std::string> SendCommand(const Reminder& reminder,
                                                const ReminderChannel& channel,
                                                const std::string& unit);
    static std::vector<std::string> CancelCommand();
    // Plain text for a unit's command line or description: '%' and '$' would be expanded by
    // the service manager, control characters would cut the line. Both are dropped.
    static std::string PlainText(const std::string& text);

private:
    ReminderChannel _channel;
    std::int64_t _sent = 0;
    CommandQueue _commands;
};

}  // namespace deepvein
