// Watching a scenario: drawing every frame changes nothing the play does, and the controls
// pause, step and change speed as a designer expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/json.h"
#include "platform/headless/engine.h"
#include "sim/watch.h"

namespace fs = std::filesystem;
using namespace bonbrio::sim;

namespace {

const fs::path kRecorded = fs::path(BONBRIO_SOURCE_DIR) / "tests" / "sim" / "recorded";

// A file that cannot be opened gives an empty string, which then fails in the caller: as JSON that
// does not parse, or as a last line that matches no snapshot.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// getline yields no extra empty line after a final line break, so this is the last snapshot of a
// recording and not an empty string.
std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    return last;
}

TEST(Watch, DrawingEveryFrameEndsWhereTheRecordedPlayEnds) {
    for (const char* name : {"level1", "start_boosters"}) {
        auto j = platform::ParseJson(ReadAll(kRecorded / (std::string(name) + ".scenario.json")));
        ASSERT_TRUE(j);
        (*j)["level_file"] = (kRecorded / (*j)["level_file"].get<std::string>()).string();
        // The recording names its level relative to its own folder. The path is made absolute
        // above, and the object is written out again because ParseScenario takes text.
        std::string fault;
        auto scenario = ParseScenario(j->dump(), fault);
        ASSERT_TRUE(scenario) << fault;
        SimulatorOptions options;
        options.resourceRoot = BONBRIO_RESOURCE_DIR;
        options.instantRewardedVideos = true;
        WatchedPlay play(options, *scenario);
        WatchControls controls;
        int frames = 0;
        std::size_t drawn = 0;
        ASSERT_TRUE(play.Start(
            [&] {
                // Does the full work of a drawn frame, overlay included, so that a change it made
                // to the play would show in the final snapshot.
                ++frames;
                platform::DrawList list = platform::BuildDrawList(play.world());
                AddWatchOverlay(list, 1080, play.Status(controls));
                drawn += list.commands.size();
            },
            fault))
            << fault;
        while (!play.finished())
            ASSERT_TRUE(play.Next(fault)) << fault;
        EXPECT_GT(frames, 0);
        EXPECT_GT(drawn, 0u);
        EXPECT_EQ(play.stepsDone(), play.stepCount());
        // Compared as text with the last recorded line, so the order of members counts too.
        EXPECT_EQ(play.simulator().Snapshot(play.stepsDone()).dump(),
                  LastLine(ReadAll(kRecorded / (std::string(name) + ".jsonl"))))
            << name;
        EXPECT_NE(play.Status(controls).find("end"), std::string::npos);
    }
}

TEST(Watch, ControlsPauseStepAndChangeSpeed) {
    WatchControls c;
    EXPECT_TRUE(c.Running());
    EXPECT_EQ(c.speed(), 1);
    // Single steps only while paused.
    c.StepOnce();
    // Neither call may leave anything behind while the play runs; a remembered single step would
    // show up after the next pause.
    c.StepEnded();
    EXPECT_TRUE(c.Running());
    c.TogglePause();
    EXPECT_FALSE(c.Running());
    c.StepOnce();
    EXPECT_TRUE(c.Running());
    // A single step lets the play run while it still counts as paused; StepEnded then stops it
    // again without another TogglePause.
    EXPECT_TRUE(c.paused());
    c.StepEnded();
    EXPECT_FALSE(c.Running());
    c.TogglePause();
    EXPECT_TRUE(c.Running());
    // 1x, 2x, 4x, 8x and no further either way.
    const int faster[] = {2, 4, 8, 8};
    for (int expected : faster) {
        c.Faster();
        EXPECT_EQ(c.speed(), expected);
    }
    const int slower[] = {4, 2, 1, 1};
    for (int expected : slower) {
        c.Slower();
        EXPECT_EQ(c.speed(), expected);
    }
}

TEST(Watch, StatusNamesTheStepTheSpeedAndThePause) {
    Scenario s;
    s.level = 1;
    s.seed = 3;
    s.steps.resize(2);  // two waits of no time
    SimulatorOptions options;
    options.resourceRoot = BONBRIO_RESOURCE_DIR;
    WatchedPlay play(options, s);
    WatchControls controls;
    std::string fault;
    // An empty frame callback is allowed: the play then runs without drawing.
    ASSERT_TRUE(play.Start({}, fault)) << fault;
    EXPECT_EQ(play.Status(controls), "step 0/2   1x");
    controls.Faster();
    controls.TogglePause();
    EXPECT_EQ(play.Status(controls), "step 0/2   2x   paused");
    ASSERT_TRUE(play.Next(fault));
    ASSERT_TRUE(play.Next(fault));
    // Both steps are done, so Next returns false. The controls are still paused, but at the end
    // the status says end in place of paused.
    EXPECT_FALSE(play.Next(fault));
    EXPECT_EQ(play.Status(controls), "step 2/2   2x   end");
}

}  // namespace
