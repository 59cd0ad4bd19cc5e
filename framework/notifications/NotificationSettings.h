#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/assets/JsonRecord.h"

namespace deepvein {

// The reminders' editor values (assets/data/notifications.json): the channel and the three
// delays in hours.
struct NotificationSettings {
    std::string ChannelName;
    std::int32_t TimeHour = 0;
    std::int32_t TimeDay = 0;
    std::int32_t TimeDays = 0;

    // Pairs each JSON name with its member; a new setting needs an entry here too.
    static constexpr auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField{"ChannelName", &NotificationSettings::ChannelName},
                          JsonField{"TimeHour", &NotificationSettings::TimeHour},
                          JsonField{"TimeDay", &NotificationSettings::TimeDay},
                          JsonField{"TimeDays", &NotificationSettings::TimeDays}};
    }
};

}  // namespace deepvein
