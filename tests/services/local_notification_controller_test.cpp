// The two notifications a start schedules: the weekly one on the closest Saturday evening and the
// single one the remote number of days ahead, never on that Saturday; nothing at all while the
// player has notifications off.

#include "services/local_notification_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "platform/store/settings_store.h"
#include "progress/user_settings.h"
#include "services/firebase_controller.h"

namespace bonbrio {
namespace {

// Seconds since 1970 of a UTC date and time (the headless clock's zone).
std::int64_t Utc(int year, int month, int day, int hour, int minute) {
    // The C calendar structure counts years from 1900 and months from 0, so January 2026 becomes
    // 126 and 0. timegm reads the fields as UTC, where mktime would apply the zone of the machine
    // running the test.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return static_cast<std::int64_t>(timegm(&tm));
}

// One start of the game at a chosen moment. The constructor does all the work, so a test only
// passes the time, the number of days and the switch, and then reads what the service holds.
struct Launch {
    platform::LogCapture quiet;
    platform::HeadlessRunner run;
    platform::WorldScope scope{run.world()};
    platform::MemoryNotifications* service = nullptr;

    Launch(std::int64_t now, int afterDays = 1, bool notificationsOn = true) {
        // The clock is set before any object exists, because the schedule is worked out from the
        // time found at the start.
        run.clock().Set(now);
        platform::World& w = run.world();
        // The service asks the world's clock for the present time, so the moments at which
        // notifications fire follow from the time set above. The captured world belongs to run,
        // which outlives the constructor.
        service = &platform::InstallService<platform::LocalNotificationService>(
            w, std::make_unique<platform::MemoryNotifications>(
                   [&w] { return w.clock().Now().epochSeconds; }));
        w.CreateObject("UserSettings")
            ->AddComponent<UserSettings>()
            ->SetNotificationOnOff(notificationsOn);
        platform::GameObject* o = w.CreateObject("Services");
        // The days and the notification switch are both in place before the controller is added
        // and the first frame runs.
        o->AddComponent<FirebaseController>()->localNotifAfterDays = afterDays;
        o->AddComponent<LocalNotificationController>();
        run.Step(2);
    }
    // A repeat interval above zero marks the weekly one. The first match is returned, or nothing
    // if there is none, so callers check before they read.
    std::optional<platform::ScheduledNotification> Find(bool weekly) const {
        for (const auto& s : service->Scheduled())
            if ((s.notification.repeatSeconds > 0) == weekly)
                return s;
        return std::nullopt;
    }
};

TEST(LocalNotifications, TheWeeklyOneMeetsSaturdayEveningAndTheSingleOneNeverDoes) {
    // Each row gives a start, the days ahead and both expected moments. From Wednesday the 7th,
    // one day ahead is Thursday the 8th at 18:55. From Friday the 9th it would be Saturday the
    // 10th, so the single one moves on to Sunday the 11th. Seven days from Saturday the 3rd also
    // lands on the 10th and moves to the 11th, although the weekly one is due on the 3rd.
    struct Case {
        const char* name;
        std::int64_t now;
        int afterDays;
        std::int64_t weekly;
        std::int64_t single;
    };
    // 2026-01-07 is a Wednesday, 01-09 a Friday, 01-10 a Saturday.
    const Case cases[] = {
        {"Wednesday 20:00", Utc(2026, 1, 7, 20, 0), 1, Utc(2026, 1, 10, 18, 55),
         Utc(2026, 1, 8, 18, 55)},
        {"Friday 10:00, tomorrow is the Saturday", Utc(2026, 1, 9, 10, 0), 1,
         Utc(2026, 1, 10, 18, 55), Utc(2026, 1, 11, 18, 55)},
        {"Saturday 19:00 aims at the next Saturday", Utc(2026, 1, 10, 19, 0), 1,
         Utc(2026, 1, 17, 18, 55), Utc(2026, 1, 11, 18, 55)},
        {"Saturday 18:57 keeps today's time, already past", Utc(2026, 1, 10, 18, 57), 1,
         Utc(2026, 1, 10, 18, 55), Utc(2026, 1, 11, 18, 55)},
        {"three days ahead across a month's end", Utc(2026, 1, 30, 9, 0), 3,
         Utc(2026, 1, 31, 18, 55), Utc(2026, 2, 2, 18, 55)},
        {"a week ahead lands on a Saturday", Utc(2026, 1, 3, 9, 0), 7, Utc(2026, 1, 3, 18, 55),
         Utc(2026, 1, 11, 18, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch(c.now, c.afterDays);
        const auto weekly = launch.Find(true);
        const auto single = launch.Find(false);
        ASSERT_TRUE(weekly && single);
        // Together with the two finds this leaves exactly one of each kind.
        EXPECT_EQ(launch.service->Scheduled().size(), 2u);
        EXPECT_EQ(weekly->fireAtSeconds, c.weekly);
        // For the start at 18:57 the time aimed at is 18:55, so the delay is -120 seconds.
        EXPECT_EQ(weekly->notification.delaySeconds, static_cast<double>(c.weekly - c.now))
            << "a time already past is passed on as a negative delay";
        EXPECT_EQ(single->fireAtSeconds, c.single);
        EXPECT_EQ(launch.service->cancelCount(), 1) << "the earlier schedule goes first";
    }
}

TEST(LocalNotifications, TheWeeklyOneRepeatsWithSoundLightAndVibration) {
    Launch launch(Utc(2026, 1, 7, 20, 0));
    const auto weekly = launch.Find(true);
    const auto single = launch.Find(false);
    ASSERT_TRUE(weekly && single);
    const platform::LocalNotification& w = weekly->notification;
    // Seven days in seconds, 604800.
    EXPECT_EQ(w.repeatSeconds, 7 * 24 * 3600.0);
    EXPECT_TRUE(w.exact);
    EXPECT_TRUE(w.sound && w.vibrate && w.lights);
    EXPECT_EQ(w.vibrationPatternMs, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(w.lightColor, platform::Color(1, 0, 1, 1));
    EXPECT_EQ(w.largeIcon, "app_icon");
    EXPECT_EQ(w.smallIconColor, platform::Color(232 / 255.0f, 78 / 255.0f, 46 / 255.0f, 1));
    EXPECT_EQ(w.title, "");
    const FirebaseController& remote = *FirebaseController::Instance();
    // The texts are drawn at random from three, so any of them will do. Message and ticker are
    // checked separately and need not be the same.
    for (const std::string* text : {&w.message, &w.ticker, &single->notification.message})
        EXPECT_TRUE(*text == remote.localNotifMessage1 || *text == remote.localNotifMessage2 ||
                    *text == remote.localNotifMessage3)
            << *text;
    // Different ids keep the two apart in the service.
    EXPECT_NE(w.id, single->notification.id);
    EXPECT_FALSE(single->notification.exact);
    EXPECT_TRUE(single->notification.sound);
}

TEST(LocalNotifications, SwitchedOffNothingIsScheduledOrCancelled) {
    Launch launch(Utc(2026, 1, 7, 20, 0), 1, false);
    EXPECT_TRUE(launch.service->Scheduled().empty());
    // Even the usual cancelling is skipped, so an earlier schedule would be left as it stands.
    EXPECT_EQ(launch.service->cancelCount(), 0);
}

TEST(LocalNotifications, ThePlayStreamIsNotDrawnFrom) {
    // Scheduling draws the texts from the looks, so a play after it is the same as without.
    platform::HeadlessRunner plain;
    // The first value of an untouched world is the measure. Both worlds begin with the same random
    // sequence, so if scheduling had drawn even once from it, the launch below would return a
    // later value.
    const float expected = plain.world().random().Value();
    Launch launch(Utc(2026, 1, 7, 20, 0));
    EXPECT_EQ(launch.run.world().random().Value(), expected);
}

}  // namespace
}  // namespace bonbrio
