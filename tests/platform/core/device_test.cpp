/*
 * Checks which links OpenUrl passes on, that the device reports its names, and how ManualClock
 * turns seconds into a date. The link tests swap in a handler that records the address, so nothing
 * is opened on the machine running them. A link that passes must arrive unchanged, and a refused
 * one must leave the handler untouched and write one log line.
 */
#include "platform/core/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

// Records what would reach the system handler; restores the real one afterwards.
class LinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUrlHandler returns the handler it replaces. The new one captures this fixture, so
        // TearDown has to put the old one back before the fixture is destroyed.
        previous_ = SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { SetUrlHandler(std::move(previous_)); }
    std::vector<std::string> opened;

  private:
    UrlHandler previous_;
};

TEST_F(LinkTest, OnlyWellFormedLinksReachTheHandlerWhole) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"mailto:help@example.com?subject=Bonbrio%20support&body=Level%2012", true},
        {"https://example.com/terms", true},
        {"http://example.com/privacy", false},  // not over https
        {"market://details?id=com.example.bonbrio", true},
        {"https://example.com/a b;$(rm -rf ~)&'\"|", true},  // one argument: nothing to run
        {"", false},
        {"-e https://example.com", false},  // would read as an option
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"sms:+15551234", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/\x7f", false},
        {"https://" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        // The list belongs to the fixture and would otherwise carry links over from earlier cases.
        opened.clear();
        LogCapture log;
        EXPECT_EQ(OpenUrl(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(log.lines().size(), 1u) << "a refused link is one log line";
        }
    }
}

TEST(DeviceTest, ModelAndSystemAreNamed) {
    const DeviceInfo d = GetDeviceInfo();
    EXPECT_FALSE(d.model.empty());
    EXPECT_FALSE(d.operatingSystem.empty());
}

TEST(ClockTest, ManualClockShowsTheDateItIsTold) {
    ManualClock clock(1767225600);  // 2026-01-01 00:00 UTC, a Thursday
    LocalDateTime d = clock.Now();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 0);
    // Days count from Sunday as 0, so Thursday is 4 and the Saturday two days later is 6.
    EXPECT_EQ(d.dayOfWeek, 4);
    // Advance adds to the current time, here 2 days and 13:05:09, while Set below replaces it.
    clock.Advance(2 * 86400 + 13 * 3600 + 5 * 60 + 9);
    d = clock.Now();
    EXPECT_EQ(d.day, 3);
    EXPECT_EQ(d.dayOfWeek, 6);
    EXPECT_EQ(d.hour, 13);
    EXPECT_EQ(d.minute, 5);
    EXPECT_EQ(d.second, 9);
    EXPECT_EQ(d.epochSeconds, 1767225600 + 2 * 86400 + 13 * 3600 + 5 * 60 + 9);
    clock.Set(1709164800);  // 2024-02-29, a leap day
    d = clock.Now();
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
}

}  // namespace
