/*
 * Sends one fixed series of analytics calls to two implementations and compares what each keeps.
 * The file-backed one is closed and opened again to show that it appends, then its lines are
 * parsed back as JSON; the recorder is checked in memory. Both checks rely on the order of calls
 * in the shared helper.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// A final newline adds no empty entry, and a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Six events covering names alone, integer values and a text value. The tests index into the
// results, so a change of order or number here must be carried over to them.
void LogTheGamesEvents(AnalyticsService& a) {
    a.LevelStart("Level_12");
    a.LogEvent("B_BubbleGum_RV", "#OfVideoWatched", 2);
    a.SpendVirtualCurrency("KeepPlaying", 25);
    a.EarnVirtualCurrency("CandyWheel", "Coin25");
    a.LogEvent("facebook_invite");
    a.LevelFail("Level_12");
}

TEST(AnalyticsTest, JsonLinesFileHoldsOneValidObjectPerEvent) {
    TempDir dir;
    const std::string file = dir.File("logs/analytics.jsonl");
    {
        // The clock is passed in and fixed, so the times can be compared exactly; the scope closes
        // the writer before the next one opens the file.
        JsonLinesAnalytics a(file, [] { return std::int64_t{1767225600}; });
        LogTheGamesEvents(a);
    }
    {
        JsonLinesAnalytics again(file, [] { return std::int64_t{1767225601}; });
        // The byte 0xff never occurs in valid UTF-8.
        again.LogEvent(std::string("bad \xff utf-8"));
    }
    const auto lines = Lines(file);
    // Six events from the first writer and one from the second.
    ASSERT_EQ(lines.size(), 7u) << "appended across runs";
    std::vector<Json> parsed;
    for (const auto& l : lines) {
        auto j = ParseJson(l);
        ASSERT_TRUE(j && j->is_object()) << l;
        parsed.push_back(*j);
    }
    // Whole objects are compared, so an extra key fails too: the currency events must have no name
    // at the top level.
    const Json expected[] = {
        {{"time", 1767225600}, {"kind", "level_start"}, {"name", "Level_12"}},
        {{"time", 1767225600},
         {"kind", "event"},
         {"name", "B_BubbleGum_RV"},
         {"parameter", {{"name", "#OfVideoWatched"}, {"value", 2}}}},
        {{"time", 1767225600},
         {"kind", "spend_virtual_currency"},
         {"parameter", {{"name", "KeepPlaying"}, {"value", 25}}}},
        {{"time", 1767225600},
         {"kind", "earn_virtual_currency"},
         {"parameter", {{"name", "CandyWheel"}, {"value", "Coin25"}}}},
        {{"time", 1767225600}, {"kind", "event"}, {"name", "facebook_invite"}},
        {{"time", 1767225600}, {"kind", "level_fail"}, {"name", "Level_12"}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(parsed[i], expected[i]) << lines[i];
    // JSON equality takes 2 and 2.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(parsed[1]["parameter"]["value"].is_number_integer());
    // The bytes EF BF BD are U+FFFD, the Unicode replacement character.
    EXPECT_EQ(parsed[6]["name"], "bad \xef\xbf\xbd utf-8") << "replaced, not thrown";
}

TEST(AnalyticsTest, UnwritableFileIsReportedOnce) {
    TempDir dir;
    LogCapture log;
    JsonLinesAnalytics a(dir.path().string());  // a folder cannot be appended to
    // Six events fail to be written, yet one line is logged.
    LogTheGamesEvents(a);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AnalyticsTest, RecorderKeepsEventsInOrder) {
    RecordingAnalytics a;
    LogTheGamesEvents(a);
    ASSERT_EQ(a.events().size(), 6u);
    EXPECT_EQ(a.Count(AnalyticsKind::LevelStart, "Level_12"), 1);
    EXPECT_EQ(a.Count(AnalyticsKind::LevelFail, "Level_12"), 1);
    EXPECT_EQ(a.Count(AnalyticsKind::Event, "facebook_invite"), 1);
    // For currency events the name stays empty and the label travels in the parameter.
    EXPECT_EQ(a.events()[2], (AnalyticsEvent{AnalyticsKind::SpendVirtualCurrency, "",
                                             AnalyticsParameter{"KeepPlaying", 25}}));
    EXPECT_EQ(a.events()[3].parameter->value, AnalyticsValue(std::string("Coin25")));
}

}  // namespace
