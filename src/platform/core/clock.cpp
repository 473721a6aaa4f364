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

LocalDateTime SystemClock::Now() const {
    return ToLocalDateTime(static_cast<std::int64_t>(std::time(nullptr)), false);
}

LocalDateTime ManualClock::Now() const {
    return ToLocalDateTime(now_, true);
}

}  // namespace platform
