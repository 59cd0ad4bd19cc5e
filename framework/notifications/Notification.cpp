/*
 * Schedules localized reminders when the game is paused and withdraws them when it resumes.
 * Initialize stores the Localization and opens the gate that OnApplicationPause checks, so without
 * a scheduler the pause calls do nothing.
 */
#include "framework/notifications/Notification.h"

#include "framework/localization/Localization.h"
#include "framework/log/Log.h"
#include "framework/notifications/ReminderScheduler.h"

namespace deepvein {

void Notification::Initialize(Localization& lang) {
    _lang = &lang;
    if (_scheduler == nullptr) {
        return;  // the program said why, once
    }
    _scheduler->RegisterChannel({_settings.ChannelName, lang.GetLocalized("Notifications"),
                                 lang.GetLocalized("NotificationsDescription")});
    CancelAll();
    // Set last: from here on pause calls use _lang and _scheduler, so both must stay alive.
    _isAvailable = true;
}

void Notification::OnApplicationPause(bool paused) {
    if (!_isAvailable) {
        return;
    }
    if (paused) {
        Schedule();
    } else {
        CancelAll();
    }
}

void Notification::Schedule() {
    // One clock reading serves all three reminders: at 10:00, delays of 1 and 24 hours give 11:00
    // and 10:00 tomorrow.
    const LocalDateTime now = _now();
    const std::string text = _lang->GetLocalized("ClickToReceive");
    const std::pair<const char*, int> reminders[] = {{"NotificationHour", _settings.TimeHour},
                                                     {"NotificationDay", _settings.TimeDay},
                                                     {"NotificationDays", _settings.TimeDays}};
    for (const auto& [title, hours] : reminders) {
        _scheduler->Send(
            {_lang->GetLocalized(title), text, _icons.small, _icons.large, now.AddHours(hours)},
            _settings.ChannelName);
    }
    Log::Info("Added new notifications");
}

void Notification::CancelAll() {
    _scheduler->CancelAll();
    Log::Info("Cancel all notifications");
}

}  // namespace deepvein
