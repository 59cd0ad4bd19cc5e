/*
 * Turns reminders into systemd-run and systemctl command lines and queues them on one
 * CommandQueue, so a cancel followed by new reminders runs in that order. Probe checks beforehand
 * that the service manager and the needed programs are present. The channel registered last
 * supplies the name used by each later Send.
 */
#include "framework/backend/systemd/SystemdReminderScheduler.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace deepvein {
namespace {

// Tries the PATH entries in order; empty entries are skipped, and an unset PATH finds nothing.
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view directory = rest.substr(0, colon);
        if (!directory.empty()) {
            const std::string candidate = std::string(directory) + "/" + std::string(program);
            if (::access(candidate.c_str(), X_OK) == 0) {
                return true;
            }
        }
        // Without a further colon this was the last entry; npos + 1 would wrap to 0 and repeat it
        // forever.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return false;
}

}  // namespace

std::unique_ptr<SystemdReminderScheduler> SystemdReminderScheduler::Probe(std::string& why) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // Passing an error code makes a path that cannot be examined count as absent instead of
    // throwing.
    if (runtime == nullptr || *runtime == '\0' ||
        !std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ignored)) {
        why = "no user service manager is running";
        return nullptr;
    }
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        if (!OnPath(program)) {
            why = std::string(program) + " is not installed";
            return nullptr;
        }
    }
    return std::make_unique<SystemdReminderScheduler>();
}

std::string SystemdReminderScheduler::PlainText(const std::string& text) {
    std::string plain;
    for (const char c : text) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
        // negative, fall below 0x20 and be dropped. "50% off" becomes "50 off".
        if (c != '%' && c != '$' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            plain.push_back(c);
        }
    }
    return plain;
}

std::vector<std::string> SystemdReminderScheduler::SendCommand(const Reminder& reminder,
                                                               const ReminderChannel& channel,
                                                               const std::string& unit) {
    const std::string name = PlainText(channel.name);
    // The first "--" ends systemd-run's options and the second notify-send's, so a title such as
    // "-5 days" is shown, not read as an option. --collect unloads the unit even after a failure,
    // and AccuracySec=1s replaces the default slack of a minute.
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--description=" + name + ": " + PlainText(reminder.title),
            "--on-calendar=" + reminder.fireTime.ToString(),
            "--timer-property=AccuracySec=1s",
            "--",
            "notify-send",
            "--app-name=" + name,
            "--icon=" + PlainText(reminder.largeIcon),
            "--",
            PlainText(reminder.title),
            PlainText(reminder.text)};
}

std::vector<std::string> SystemdReminderScheduler::CancelCommand() {
    // systemctl matches the pattern itself against the loaded units; no shell sees it.
    return {"systemctl", "--user", "stop", "--", std::string(kUnitPrefix) + "*.timer"};
}

void SystemdReminderScheduler::Send(const Reminder& reminder, const std::string& /*channelId*/) {
    // Unique across runs, so a timer left from an earlier run never blocks a new one.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The counter tells apart reminders sent within the same second: the first two at stamp 1000
    // end in 1000-1 and 1000-2.
    const std::string unit = kUnitPrefix + std::to_string(stamp) + "-" + std::to_string(++_sent);
    _commands.Run(SendCommand(reminder, _channel, unit));
}

void SystemdReminderScheduler::CancelAll() {
    _commands.Run(CancelCommand());
}

}  // namespace deepvein
