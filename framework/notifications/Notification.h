#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "framework/notifications/LocalDateTime.h"
#include "framework/notifications/NotificationSettings.h"
#include "framework/notifications/ReminderScheduler.h"

namespace deepvein {

class Localization;

// The reminders that call the player back: three scheduled each time the game goes to the
// background (an hour, a day and two days later), all cancelled when it comes back or starts.
// Without a scheduler (no service manager or notification service) reminders are off.
class Notification : public engine::Component {
public:
    using Clock = std::function<LocalDateTime()>;

    // `scheduler` may be null; `now` reads the device's wall clock.
    Notification(NotificationSettings settings, ReminderScheduler* scheduler, ReminderIcons icons,
                 Clock now = &LocalDateTime::Now)
        : _settings(std::move(settings)),
          _scheduler(scheduler),
          _icons(std::move(icons)),
          _now(std::move(now)) {}

    // Registers the channel in the current language and cancels what an earlier run left.
    // Nothing is scheduled before this.
    void Initialize(Localization& lang);

    bool IsAvailable() const { return _isAvailable; }
    const ReminderScheduler* Scheduler() const { return _scheduler; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void Schedule();
    void CancelAll();

    NotificationSettings _settings;
    ReminderScheduler* _scheduler = nullptr;
    ReminderIcons _icons;
    Clock _now;
    Localization* _lang = nullptr;
    bool _isAvailable = false;
};

}  // namespace deepvein
