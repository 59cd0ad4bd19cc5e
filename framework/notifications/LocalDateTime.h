#pragma once

#include <chrono>
#include <string>

namespace deepvein {

// A wall-clock time of the device's time zone, to the second. Reminders are set on the wall
// clock ("one day later" is the same hour tomorrow), so hours are added to the civil time, not
// to an instant: a daylight-saving change in between does not move them.
class LocalDateTime {
public:
    LocalDateTime() = default;
    explicit LocalDateTime(std::chrono::local_seconds time) : _time(time) {}
    static LocalDateTime FromParts(int year, unsigned month, unsigned day, int hour, int minute,
                                   int second);
    // The device's clock now, in its time zone.
    static LocalDateTime Now();

    LocalDateTime AddHours(int hours) const {
        return LocalDateTime(_time + std::chrono::hours(hours));
    }
    // "2026-12-24 11:00:00": the form calendar specifications and logs read.
    std::string ToString() const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

private:
    std::chrono::local_seconds _time{};
};

}  // namespace deepvein
