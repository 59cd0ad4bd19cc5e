#pragma once

#include "framework/notifications/NotificationSettings.h"

namespace deepvein {

class CatalogueCheck;

// Refuses a notifications.json the reminders cannot be scheduled from (throws
// engine::AssetError naming the field).
void Check(const NotificationSettings& settings, const CatalogueCheck& check);

}  // namespace deepvein
