/*
 * Checks how log text is escaped and which sink a line reaches. OneLine turns control characters
 * into visible escapes, LogCapture takes over the thread's sink for its lifetime, and WorldScope
 * picks the world whose sink is asked first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

TEST(OneLine, OutsideTextStaysOnOneReadableLine) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Levels/Level3", "Levels/Level3"},
        {"two\nlines", "two\\nlines"},
        {"cr\r tab\t", "cr\\r tab\\t"},
        {std::string("nul\0bell\x07", 9), "nul\\x00bell\\x07"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 is left as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLine(c.in), c.out);
}

TEST(LogCapture, CollectsLinesWhileItLivesAndRestoresTheSink) {
    std::vector<std::string> outer;
    SetLogSink([&outer](std::string_view l) { outer.emplace_back(l); });
    {
        LogCapture log;
        Log("inside");
        EXPECT_TRUE(log.Contains("insi"));
    }
    Log("after");
    // The sink holds a reference to the local outer, so it must be taken out before the test
    // returns.
    SetLogSink({});
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
}

// A world's lines go to its own sink; lines with no world, or of a world without one, go to the
// thread's.
TEST(LogCapture, AWorldsSinkTakesOnlyItsOwnLines) {
    LogCapture thread;
    // Declared before the worlds, so it is still there when quiet and the sink that refers to it
    // are destroyed.
    std::vector<std::string> mine;
    World quiet, loud;
    SetLogSink(quiet, [&mine](std::string_view l) { mine.emplace_back(l); });
    {
        WorldScope scope(quiet);
        Log("from the quiet world");
    }
    {
        WorldScope scope(loud);
        Log("from the loud world");
    }
    EXPECT_EQ(mine, (std::vector<std::string>{"from the quiet world"}));
    EXPECT_FALSE(thread.Contains("quiet"));
    EXPECT_TRUE(thread.Contains("from the loud world"));
}

}  // namespace
