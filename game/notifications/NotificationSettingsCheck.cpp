/*
 * Checks the loaded reminder settings: the channel name must not be empty, and the three time
 * values may be zero but not negative.
 */
#include "game/notifications/NotificationSettingsCheck.h"

#include "game/core/CatalogueCheck.h"

namespace deepvein {

void Check(const NotificationSettings& settings, const CatalogueCheck& check) {
    check.NotEmpty("ChannelName", settings.ChannelName);
    check.AtLeast("TimeHour", settings.TimeHour, 0);
    check.AtLeast("TimeDay", settings.TimeDay, 0);
    check.AtLeast("TimeDays", settings.TimeDays, 0);
}

}  // namespace deepvein
