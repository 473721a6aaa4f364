#pragma once
// Two local notifications, scheduled afresh at every start of the game while the player has
// notifications on: one every Saturday evening and one a few days ahead (the remote values'
// number of days, moved a day on when it would meet the Saturday one). Lives for the whole run.

#include "platform/core/clock.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/services/notifications.h"

namespace bonbrio {

class LocalNotificationController
    : public platform::SingletonBehaviour<LocalNotificationController> {
  public:
    static constexpr int kHour = 18;
    static constexpr int kMinute = 55;
    static constexpr double kWeekSeconds = 7 * 24 * 60 * 60;

    void ResetNotifications();
    void CancelAllNotifications();
    // This Saturday (today on a Saturday before 19:00), else the next one, at 18:55; on a
    // Saturday between 18:55 and 19:00 that time has passed.
    platform::LocalDateTime GetClosestSaturday() const;
    // Today + the remote number of days (one more when that falls on a Saturday), at 18:55.
    platform::LocalDateTime GetNextNotificationTime() const;
    void SetRepeatNotification();
    void SetNextDayNotification();

    // The two notifications as they are scheduled, with their delays from now.
    platform::LocalNotification RepeatNotification() const;
    platform::LocalNotification NextDayNotification() const;

    void Start() override;

  private:
    // One of the remote texts, drawn anew.
    std::string Message() const;
    double SecondsUntil(const platform::LocalDateTime& when) const;
};

}  // namespace bonbrio
