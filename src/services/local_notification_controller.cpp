/*
 * Works out when two reminders are due and hands them to the platform's notification service as
 * delays in seconds from now. Start leads to ResetNotifications, which cancels what is scheduled
 * and then schedules both; each Set method builds its notification from a date method,
 * SecondsUntil and Message. No state is held between calls: dates come from the world's clock, and
 * the day count and text from FirebaseController when there is one.
 */
#include "services/local_notification_controller.h"

#include "platform/core/world.h"
#include "platform/services/services.h"
#include "services/firebase_controller.h"
#include "services/services_record.h"

namespace bonbrio {

namespace {

constexpr int kSaturday = 6;
// The service's own star, tinted in the game's orange-red.
constexpr const char* kSmallIcon = "icon_star";
// Colour channels run from 0 to 1, hence the division of the 0 to 255 values.
constexpr platform::Color kSmallIconColor{232 / 255.0f, 78 / 255.0f, 46 / 255.0f, 1.0f};
constexpr const char* kLargeIcon = "app_icon";

}  // namespace

void LocalNotificationController::Start() {
    // Only the singleton instance schedules; a duplicate would repeat the work.
    if (Instance() != this)
        return;
    // The switch counts as on while there is no record to ask (its stored default).
    const ServicesRecord* record = ServicesRecord::Instance();
    if (!record || record->IsNotificationOn())
        ResetNotifications();
    world().DontDestroyOnLoad(gameObject());
}

void LocalNotificationController::ResetNotifications() {
    // Cancelling comes first: without it each start of the game would add another pair to those
    // already waiting, and after scheduling it would remove the new ones.
    CancelAllNotifications();
    SetRepeatNotification();
    SetNextDayNotification();
}

void LocalNotificationController::CancelAllNotifications() {
    platform::LocalNotifications().CancelAll();
}

platform::LocalDateTime LocalNotificationController::GetClosestSaturday() const {
    const platform::Clock& clock = world().clock();
    const platform::LocalDateTime now = clock.Now();
    // From 19:00 on the search starts tomorrow. On Saturday the 10th at 19:20, day starts at 11
    // and the loop walks to the 17th; at 17:00 it stays at 10 and the loop does not run.
    int day = now.day + (now.hour > 18 ? 1 : 0);
    platform::LocalDateTime date = clock.At(now.year, now.month, day, 0, 0, 0);
    // Steps a day at a time, at most six times. The day may run past the end of the month, so this
    // relies on Clock::At carrying it over, as day 32 of a 31-day month into the 1st of the next.
    while (date.dayOfWeek != kSaturday)
        date = clock.At(now.year, now.month, ++day, 0, 0, 0);
    // The search used midnight dates; the same day is built again with the time of the
    // notification.
    return clock.At(now.year, now.month, day, kHour, kMinute, 0);
}

platform::LocalDateTime LocalNotificationController::GetNextNotificationTime() const {
    const platform::Clock& clock = world().clock();
    const platform::LocalDateTime now = clock.Now();
    const FirebaseController* remote = FirebaseController::Instance();
    // Without a FirebaseController the notification falls on the next day, before the Saturday
    // rule is applied.
    int days = remote ? remote->GetLocalNotifAfterDays() : 1;
    const platform::LocalDateTime later =
        clock.At(now.year, now.month, now.day + days, now.hour, now.minute, now.second);
    // Keeps this notification off the weekly one's day. On a Thursday with 2 days the date is a
    // Saturday, so days becomes 3 and the result is Sunday at 18:55; one step is enough.
    if (later.dayOfWeek == kSaturday)
        ++days;
    return clock.At(now.year, now.month, now.day + days, kHour, kMinute, 0);
}

double LocalNotificationController::SecondsUntil(const platform::LocalDateTime& when) const {
    // A time already past gives a negative delay, passed on as it is.
    return static_cast<double>(when.epochSeconds - world().clock().Now().epochSeconds);
}

std::string LocalNotificationController::Message() const {
    const FirebaseController* remote = FirebaseController::Instance();
    return remote ? remote->GetLocalNotifMessage()
                  : std::string(FirebaseController::kDefaultLocalNotifMessage);
}

platform::LocalNotification LocalNotificationController::RepeatNotification() const {
    platform::LocalNotification n;
    // The service takes a delay, not a date: on a Saturday at 17:55:00 this is 3600. The repeat
    // then follows every 604800 seconds.
    n.delaySeconds = SecondsUntil(GetClosestSaturday());
    n.repeatSeconds = kWeekSeconds;
    n.title = "";
    n.message = Message();
    n.ticker = Message();
    n.smallIcon = kSmallIcon;
    n.smallIconColor = kSmallIconColor;
    n.largeIcon = kLargeIcon;
    n.sound = true;
    n.vibrate = true;
    n.vibrationPatternMs = {500, 500, 500};
    n.lights = true;
    n.lightColor = platform::Color{1, 0, 1, 1};
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    n.exact = true;
    return n;
}

platform::LocalNotification LocalNotificationController::NextDayNotification() const {
    platform::LocalNotification n;
    n.delaySeconds = SecondsUntil(GetNextNotificationTime());
    n.title = "";
    n.message = Message();
    // Copied rather than drawn by a second Message() call, which could give another text.
    n.ticker = n.message;
    n.smallIcon = kSmallIcon;
    n.smallIconColor = kSmallIconColor;
    n.largeIcon = kLargeIcon;
    n.sound = true;  // not silent; the service's defaults for the rest
    return n;
}

void LocalNotificationController::SetRepeatNotification() {
    platform::LocalNotifications().Schedule(RepeatNotification());
}

void LocalNotificationController::SetNextDayNotification() {
    platform::LocalNotifications().Schedule(NextDayNotification());
}

}  // namespace bonbrio
