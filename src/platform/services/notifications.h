#pragma once
// Local notifications: schedule one with a delay, title, message, icons and colours; cancel
// all. Providers: MemoryNotifications (tests, and the stand-in when none is installed) and
// FileNotifications (desktop: the schedule is written to a JSON file).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/math.h"
#include "platform/core/world_system.h"

namespace platform {

struct LocalNotification {
    int id = 0;                // 0: the service takes the next number of its counter
    double delaySeconds = 0;   // from now; a negative delay is passed on unchanged
    double repeatSeconds = 0;  // 0: once
    std::string title;
    std::string message;
    std::string ticker;
    std::string smallIcon;  // a name the service knows, e.g. "icon_star"
    Color smallIconColor = Color::White();
    std::string largeIcon;  // e.g. "app_icon"
    bool sound = true;
    bool vibrate = false;
    std::vector<int> vibrationPatternMs;
    bool lights = false;
    Color lightColor = Color::White();
    int lightOnMs = 0;
    int lightOffMs = 0;
    bool exact = false;  // deliver at the exact time rather than when convenient
    bool operator==(const LocalNotification&) const = default;
};

struct ScheduledNotification {
    LocalNotification notification;  // with its id filled in
    std::int64_t fireAtSeconds = 0;  // seconds since 1970 of the first delivery
};

class LocalNotificationService : public WorldSystem {
  public:
    // The service's identifier counter: a fresh number on every call.
    virtual int NextId() = 0;
    // Returns the notification's id. A notification with the id of a scheduled one replaces it.
    virtual int Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

class MemoryNotifications : public LocalNotificationService {
  public:
    using Now = std::function<std::int64_t()>;  // seconds since 1970
    explicit MemoryNotifications(Now now = {});
    int NextId() override { return nextId_++; }
    int Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
    int cancelCount() const { return cancelCount_; }

  protected:
    virtual void Changed() {}
    std::int64_t NowSeconds() const { return now_(); }
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;

  private:
    Now now_;
    int cancelCount_ = 0;
};

// Keeps the schedule in a JSON file (replaced whole on every change, never half-written), and
// picks up the schedule an earlier run left there. While the game runs, a notification that
// comes due is shown as a line in the log ("Notification: <message>"); one whose time had
// passed when it was scheduled shows at once, as a phone shows a late alarm, and what came due
// while the game was not running counts as shown then. The file:
//   {"notifications":[{"id":1,"fireAt":1767380100,"fireAtLocal":"2026-01-02 18:55:00",
//     "delaySeconds":154500,"repeatSeconds":604800,"title":"","message":"...",...}]}
class FileNotifications : public MemoryNotifications {
  public:
    explicit FileNotifications(std::string file, Now now = {});
    const std::string& file() const { return file_; }
    void OnPhase(FramePhase phase) override;

  protected:
    void Changed() override;

  private:
    void Load();
    bool LoadOne(const Json& entry);
    // The first showing after `after` (none: the largest time).
    static std::int64_t NextShowing(const ScheduledNotification& s, std::int64_t after);
    std::string file_;
    struct Due {
        std::int64_t fireAt;  // of the notification it was worked out for
        std::int64_t next;    // when it shows next
    };
    std::map<int, Due> due_;      // by id
    bool writesFailing_ = false;  // one log line when writing starts to fail
};

}  // namespace platform
