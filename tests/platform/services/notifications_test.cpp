/*
 * Runs the notification schedule against a JSON file in a temporary folder and a clock that the
 * tests move by hand. Changes are checked by reading the file back or by opening another service
 * on it, and damaged records by what survives loading. Due times show up as log lines when OnPhase
 * runs. Loading can log too, so a test that counts lines creates its LogCapture before the
 * service.
 */
#include "platform/services/notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "support/bad_files.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

class NotificationFileTest : public ::testing::Test {
  protected:
    // Members initialize in the order they are declared, so dir has to stand before file, which is
    // built from it.
    TempDir dir;
    std::string file = dir.File("notifications.json");
    std::int64_t now = 1767196800;  // Wednesday 2025-12-31 16:00 UTC
    // Captures this rather than a copy of the time, so a service sees every later change to now.
    MemoryNotifications::Now clock = [this] { return now; };

    // A text that does not parse is reported as a failure and comes back as a null Json, so the
    // caller's checks still run.
    Json ReadFile() const {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto j = ParseJson(text);
        EXPECT_TRUE(j.has_value()) << text;
        return j.value_or(Json());
    }
    static LocalNotification Weekly() {
        LocalNotification n;
        // 3 days and 55 minutes, 262500 seconds: counted from the fixture's Wednesday 16:00 UTC
        // this falls on Saturday 16:55 UTC.
        n.delaySeconds = 3 * 86400 + 3300;
        n.repeatSeconds = 7 * 86400;
        n.message = "Play the sweetest Match 3 Game!";
        n.ticker = "It is time to play Bonbrio!";
        n.smallIcon = "icon_star";
        // Channels run from 0 to 1 here and are stored as whole numbers from 0 to 255, so 232 /
        // 255 must come back as 232.
        n.smallIconColor = Color(232 / 255.0f, 78 / 255.0f, 46 / 255.0f, 1);
        n.largeIcon = "app_icon";
        n.vibrate = true;
        n.vibrationPatternMs = {500, 500, 500};
        n.lights = true;
        n.lightColor = Color(1, 0, 1, 1);
        n.lightOnMs = n.lightOffMs = 1000;
        n.exact = true;
        return n;
    }
};

TEST_F(NotificationFileTest, ScheduleIsWrittenAndCancelAllEmptiesIt) {
    FileNotifications service(file, clock);
    const int weekly = service.Schedule(Weekly());
    LocalNotification next;
    next.delaySeconds = -120;  // a moment already past is passed on unchanged
    next.message = "It is time to play Bonbrio!";
    const int single = service.Schedule(next);
    EXPECT_NE(weekly, single);

    const Json doc = ReadFile();
    // Stops the test on a mismatch, because indexing a const Json array past its end is undefined.
    ASSERT_EQ(doc["notifications"].size(), 2u);
    const Json& w = doc["notifications"][0];
    EXPECT_EQ(w["id"], weekly);
    EXPECT_EQ(w["fireAt"], now + 3 * 86400 + 3300);
    // Only the length is pinned: 19 characters, as in 2026-01-03 16:55:00.
    EXPECT_EQ(w["fireAtLocal"].get<std::string>().size(), 19u);
    EXPECT_EQ(w["repeatSeconds"], 7 * 86400);
    EXPECT_EQ(w["title"], "");
    EXPECT_EQ(w["message"], "Play the sweetest Match 3 Game!");
    EXPECT_EQ(w["smallIconColor"], Json::array({232, 78, 46, 255}));
    EXPECT_EQ(w["vibrationPatternMs"], Json::array({500, 500, 500}));
    EXPECT_EQ(w["lightColor"], Json::array({255, 0, 255, 255}));
    const Json& s = doc["notifications"][1];
    EXPECT_EQ(s["fireAt"], now - 120);
    EXPECT_EQ(s["delaySeconds"], -120);

    service.CancelAll();
    EXPECT_TRUE(ReadFile()["notifications"].empty());
    EXPECT_TRUE(service.Scheduled().empty());
}

TEST_F(NotificationFileTest, NextRunFindsTheScheduleAndKeepsCountingIds) {
    int firstId = 0;
    {
        FileNotifications service(file, clock);
        firstId = service.Schedule(Weekly());
    }
    FileNotifications later(file, clock);
    ASSERT_EQ(later.Scheduled().size(), 1u);
    LocalNotification expected = Weekly();
    // Weekly() leaves the id at its default while the stored one carries the id that Schedule
    // returned, so it is filled in before the whole structs are compared.
    expected.id = firstId;
    EXPECT_EQ(later.Scheduled()[0].notification, expected) << "every field survives";
    // The counter has to start past the loaded ids, or a new notification would replace an old
    // one.
    EXPECT_GT(later.NextId(), firstId);
    later.CancelAll();
    EXPECT_TRUE(FileNotifications(file, clock).Scheduled().empty());
}

TEST_F(NotificationFileTest, SameIdReplacesTheEarlierOne) {
    MemoryNotifications service(clock);
    LocalNotification n = Weekly();
    // An id set by the caller is kept, and the counter moves past it: after 7 the next is 8.
    n.id = 7;
    service.Schedule(n);
    n.message = "again";
    service.Schedule(n);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].notification.message, "again");
    EXPECT_EQ(service.NextId(), 8);
}

TEST_F(NotificationFileTest, UnreadableScheduleStartsEmpty) {
    struct Case {
        const char* text;
        std::size_t kept;
    };
    // In the last row a text id, a bare number and an entry without an id drop out, which leaves
    // id 4; the three skips share one log line.
    const Case cases[] = {
        {"not json", 0},
        {R"({"notifications": 5})", 0},
        {R"({"notifications": [{"id": "seven"}, 3, {"id": 4, "message": "ok"}, {"message": "x"}]})",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        { std::ofstream(file) << c.text; }
        LogCapture log;
        FileNotifications service(file, clock);
        EXPECT_EQ(service.Scheduled().size(), c.kept);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// A record that is not a readable file starts an empty schedule, in one line naming the file
// and the fault.
TEST_F(NotificationFileTest, BadRecordFilesStartEmptyWithOneLine) {
    const std::string valid = R"({"notifications": [{"id": 4, "message": "ok"}]})";
    for (const BadFile& bad : BadFiles(valid)) {
        SCOPED_TRACE(bad.name);
        // Clears whatever the previous case put there, even a folder with contents, which a plain
        // remove would refuse.
        std::filesystem::remove_all(file);
        bad.Make(file);
        LogCapture log;
        FileNotifications service(file, clock);
        EXPECT_TRUE(service.Scheduled().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(file)) << log.lines()[0];
        EXPECT_TRUE(log.Contains(bad.fault)) << log.lines()[0];
    }
    std::filesystem::remove_all(file);
    { std::ofstream(file) << valid; }
    EXPECT_EQ(FileNotifications(file, clock).Scheduled().size(), 1u) << "the good record reads";
}

TEST_F(NotificationFileTest, NumbersThatFitNoFieldSkipTheirEntry) {
    {
        // 1e300 and 2^63 are beyond an int id, and 2147483647 is the largest 32-bit int, after
        // which no next id fits, so three entries go. Id 5 is valid and stays; its two oversized
        // fields fall back to 0.
        std::ofstream(file) << R"({"notifications": [{"id": 1e300}, {"id": 2147483647},
        {"id": 9223372036854775808}, {"id": 5, "fireAt": 1e300, "lightOnMs": 1e30}]})";
    }
    LogCapture log;
    FileNotifications service(file, clock);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].notification.id, 5);
    EXPECT_EQ(service.Scheduled()[0].fireAtSeconds, 0);
    EXPECT_EQ(service.Scheduled()[0].notification.lightOnMs, 0);
    EXPECT_TRUE(log.Contains("skipped 3"));
}

// A schedule that cannot be written (a full disk) is one log line however many changes fail,
// and the run goes on with the schedule in memory.
TEST_F(NotificationFileTest, AFailingWriteIsOneLineAndTheScheduleStays) {
    // The Linux device /dev/full can be opened, but each write to it fails for lack of space. It
    // is no regular file either, so loading through the link is refused and gives the first of the
    // two log lines.
    std::filesystem::create_symlink("/dev/full", file);
    LogCapture log;
    FileNotifications service(file, clock);
    for (int i = 0; i < 3; ++i)
        service.Schedule(Weekly());
    EXPECT_EQ(service.Scheduled().size(), 3u);
    ASSERT_EQ(log.lines().size(), 2u) << "the refused record, then the first failed write";
    EXPECT_TRUE(log.Contains("No space left on device"));
}

TEST_F(NotificationFileTest, ADueNotificationIsALogLineAtItsTimeAndAgainAtEachRepeat) {
    LogCapture log;
    // Compares whole lines, so the notification with the message "late" does not add to the count.
    auto shown = [&] {
        int n = 0;
        for (const auto& line : log.lines())
            n += line == "Notification: Play the sweetest Match 3 Game!";
        return n;
    };
    {
        FileNotifications n(file, clock);
        LocalNotification weekly = Weekly();
        weekly.delaySeconds = 60;
        n.Schedule(weekly);
        // With a delay of 60, second 59 shows nothing and second 60 shows it once; another OnPhase
        // at the same time must not show it again.
        now += 59;
        n.OnPhase(FramePhase::Input);
        EXPECT_EQ(shown(), 0);
        now += 1;
        n.OnPhase(FramePhase::Input);
        n.OnPhase(FramePhase::Input);
        EXPECT_EQ(shown(), 1);
        now += 7 * 86400;
        n.OnPhase(FramePhase::Input);
        EXPECT_EQ(shown(), 2);
        LocalNotification late = Weekly();
        late.message = "late";
        late.repeatSeconds = 0;
        late.delaySeconds = -120;
        n.Schedule(late);
        n.OnPhase(FramePhase::Input);
        EXPECT_TRUE(log.Contains("Notification: late")) << "a time already past shows at once";
    }
    // What came due while the game was closed counts as shown then.
    now += 3 * 86400;
    // The last weekly showing was 3 days ago, so this service is silent at first; 4 more days
    // complete the 7 and bring the third one.
    FileNotifications next(file, clock);
    next.OnPhase(FramePhase::Input);
    EXPECT_EQ(shown(), 2);
    now += 4 * 86400;
    next.OnPhase(FramePhase::Input);
    EXPECT_EQ(shown(), 3);
}

}  // namespace
