/*
 * Converts between calendar fields and one count of local seconds. Now splits the system time into
 * local fields and goes through FromParts; ToString takes the count apart again.
 */
#include "framework/notifications/LocalDateTime.h"

#include <fmt/format.h>

#include <ctime>

namespace deepvein {

LocalDateTime LocalDateTime::FromParts(int year, unsigned month, unsigned day, int hour, int minute,
                                       int second) {
    using namespace std::chrono;
    // Nothing is range-checked: a day past the month's end runs into the next month, so 30
    // February 2026 becomes 2 March.
    const local_days date{
        year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)}};
    return LocalDateTime(date + hours(hour) + minutes(minute) + seconds(second));
}

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0.
    return FromParts(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                     static_cast<unsigned>(parts.tm_mday), parts.tm_hour, parts.tm_min,
                     parts.tm_sec);
}

std::string LocalDateTime::ToString() const {
    using namespace std::chrono;
    // floor rounds towards the past, so the clock part stays non-negative even before 1970.
    const local_days date = floor<days>(_time);
    const year_month_day ymd{date};
    const hh_mm_ss clock{_time - date};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

}  // namespace deepvein
