#pragma once
// Local date and time. Game code reads the clock of its World, which tests replace.

#include <cstdint>
#include <memory>

namespace platform {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;              // 0 = Sunday
    std::int64_t epochSeconds = 0;  // seconds since 1970-01-01 00:00 UTC
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // The moment a local date and time names, in this clock's zone. Fields out of range carry
    // over (day 32 is the next month's first), so dates a few days ahead need no calendar.
    virtual LocalDateTime At(int year, int month, int day, int hour, int minute,
                             int second) const = 0;
};

class SystemClock : public Clock {
  public:
    LocalDateTime Now() const override;
    LocalDateTime At(int year, int month, int day, int hour, int minute, int second) const override;
};

// A clock that shows what it is told; the local zone is UTC.
class ManualClock : public Clock {
  public:
    explicit ManualClock(std::int64_t epochSeconds = 1767225600) : now_(epochSeconds) {}
    LocalDateTime Now() const override;
    LocalDateTime At(int year, int month, int day, int hour, int minute, int second) const override;
    void Set(std::int64_t epochSeconds) { now_ = epochSeconds; }
    void Advance(std::int64_t seconds) { now_ += seconds; }

  private:
    std::int64_t now_;
};

LocalDateTime ToLocalDateTime(std::int64_t epochSeconds, bool utc);

}  // namespace platform
