/*
 * Converts between epoch seconds and calendar fields through the C library. Both clocks fill a
 * std::tm with Fields, turn it into epoch seconds and read that back through ToLocalDateTime, so
 * the caller gets normalised fields and the matching weekday. The system clock works in the
 * machine's zone, the manual one in UTC.
 */
#include "platform/core/clock.h"

#include <ctime>

namespace platform {

LocalDateTime ToLocalDateTime(std::int64_t epochSeconds, bool utc) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    LocalDateTime d;
    // std::tm counts years from 1900 and months from 0, so 126 and 0 become 2026 and 1.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.epochSeconds = epochSeconds;
    return d;
}

namespace {
std::tm Fields(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // the zone's own rule for that day
    return tm;
}
}  // namespace

LocalDateTime SystemClock::At(int year, int month, int day, int hour, int minute,
                              int second) const {
    std::tm tm = Fields(year, month, day, hour, minute, second);
    // mktime carries excess fields over: month 13 of 2025 is stored as tm_mon 12 and comes back as
    // January 2026.
    return ToLocalDateTime(static_cast<std::int64_t>(std::mktime(&tm)), false);
}

LocalDateTime ManualClock::At(int year, int month, int day, int hour, int minute,
                              int second) const {
    std::tm tm = Fields(year, month, day, hour, minute, second);
    return ToLocalDateTime(static_cast<std::int64_t>(timegm(&tm)), true);
}

LocalDateTime SystemClock::Now() const {
    return ToLocalDateTime(static_cast<std::int64_t>(std::time(nullptr)), false);
}

LocalDateTime ManualClock::Now() const {
    return ToLocalDateTime(now_, true);
}

}  // namespace platform
