// The lessons as the simulator plays them: the map's three lessons at the progress each waits
// for, shown once, with their pointers, ended by their continue; and a new player's level 1
// with its two lessons. Snapshots name the lesson shown and its text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "sim/scenario.h"
#include "sim/simulator.h"
#include "tutorials/tutorial_mainmenu.h"

namespace bonbrio::sim {
namespace {

// Plays map and level lessons on a headless simulator and checks what a player would see. The
// fixture parses a scenario and starts it, then Run feeds the running game one step at a time, and
// Snapshot reads back the lesson, message, screens and stored settings. Pointers and button
// parents are read from the live map object through Map, which needs a map scene to be running.
// Failures while starting are recorded without stopping the test, because gtest's fatal assertions
// cannot be used in a constructor.
class Lessons {
  public:
    explicit Lessons(const std::string& scenarioText) {
        SimulatorOptions options;
        options.resourceRoot = BONBRIO_RESOURCE_DIR;
        options.instantRewardedVideos = true;
        options.lessons = true;
        sim_ = std::make_unique<Simulator>(options);
        std::string error;
        auto s = ParseScenario(scenarioText, error);
        EXPECT_TRUE(s) << error;
        if (s) {
            scenario_ = *s;
            EXPECT_TRUE(sim_->Start(scenario_, error)) << error;
        }
    }
    // Plays one step given as scenario JSON; false with the fault.
    bool Run(const std::string& stepJson) {
        std::string error;
        // The step is wrapped in a throwaway scenario so that the ordinary parser reads it. The
        // wrapper's scene and seed go no further: only steps[0] reaches the running simulator,
        // which is why level 1 steps can go through here too.
        auto s =
            ParseScenario(R"({"scene":"MainMenu","seed":1,"steps":[)" + stepJson + "]}", error);
        EXPECT_TRUE(s && s->steps.size() == 1) << error;
        if (!s || s->steps.empty())
            return false;
        const bool ok = sim_->Run(s->steps[0], error);
        // Overwritten by each step that is played; a step that does not parse returns earlier and
        // leaves the previous text in place.
        fault_ = error;
        return ok;
    }
    platform::OrderedJson Snapshot() const { return sim_->Snapshot(0); }
    // Looked up through this fixture's own world, so two fixtures alive in one test each reach
    // their own map.
    TutorialMainmenu* Map() { return TutorialMainmenu::Instance(sim_->runner().world()); }
    const std::string& fault() const { return fault_; }

  private:
    std::unique_ptr<Simulator> sim_;
    Scenario scenario_;
    std::string fault_;
};

// The extra text is spliced in straight after the progress number, inside the settings object, so
// it must begin with a comma: progress 2 with ,"tutorial_seen_chest":true gives
// "active_level":2,"tutorial_seen_chest":true.
std::string OnMap(int progress, const std::string& extra = "") {
    return R"({"scene":"MainMenu","seed":3,"settings":{"terms_privacy_accepted":true,"show_rate_panel":false,"active_level":)" +
           std::to_string(progress) + extra + R"(},"steps":[]})";
}

// Null counts as not shown, and so does an object that is active itself but sits under an inactive
// parent.
bool Shown(const platform::GameObject* o) {
    return o && o->activeInHierarchy();
}

TEST(MapLessons, EachShowsAtItsProgressWithItsPointerAndEndsWithItsContinue) {
    const struct {
        int progress;
        // Used twice: as the snapshot's tutorial value and as the ending of the stored
        // tutorial_seen_ key.
        const char* name;
        const char* message;
        const char* screen;   // the screen the lesson opens on ("" none)
        const char* opening;  // the step that opens it ("" the map's start)
        const char* ending;   // the step that ends it
    } cases[] = {
        {2, "chest", "Collect 20 stars to open STAR CHEST!", "ChestCloseScreen", "",
         R"({"button":"ButtonChestCloseX"})"},
        {8, "wheel", "Spin the CANDY WHEEL to earn amazing gifts!", "CandyWheelScreen", "",
         R"({"button":"ButtonContinue"})"},
        {7, "booster", "You can start the level with these powerful boosters!", "StartScreen",
         R"({"button":"ButtonLevel","arg":7})", R"({"button":"ButtonContinue"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lessons lessons(OnMap(c.progress));
        // The chest and wheel rows have no opening step, since their lessons come up with the map;
        // the booster row must first press the button of level 7.
        if (*c.opening) {
            ASSERT_TRUE(lessons.Run(c.opening)) << lessons.fault();
        }
        ASSERT_TRUE(lessons.Run(R"({"wait":1})"));
        platform::OrderedJson s = lessons.Snapshot();
        EXPECT_EQ(s["tutorial"], c.name);
        EXPECT_EQ(s["message"], c.message);
        // Searched for in the list rather than compared with the whole of it, so other screens may
        // be open as well.
        EXPECT_NE(std::find(s["screens"].begin(), s["screens"].end(), c.screen), s["screens"].end())
            << s["screens"].dump();
        EXPECT_EQ(s["stored"][std::string("tutorial_seen_") + c.name], true)
            << "stored as seen as soon as it shows";
        TutorialMainmenu* map = lessons.Map();
        ASSERT_NE(map, nullptr);
        const std::string lesson = c.name;
        // The pointer of each lesson, and the button brought in front of its screen.
        if (lesson == "chest") {
            EXPECT_TRUE(Shown(map->chestArrow.get()));
            EXPECT_EQ(map->chestButtonTransform->parent(), map->frontLayer.get());
        } else if (lesson == "wheel") {
            ASSERT_TRUE(Shown(map->Hand()));
            EXPECT_EQ(map->wheelButtonTransform->parent(), map->frontLayer.get());
            EXPECT_TRUE(map->CandyWheelFirstTime()) << "the lesson's spin is free";
        } else {
            EXPECT_TRUE(Shown(map->boosterArrow.get()));
            ASSERT_TRUE(Shown(map->OverlayUI()));
            EXPECT_EQ(map->OverlayUI()->parent(), map->startScreenTutorialOverlayPlace.get());
        }
        // The checks after this step cover the pointers of all three lessons in every row, so a
        // lesson that leaves another one's pointer showing fails too.
        ASSERT_TRUE(lessons.Run(c.ending)) << lessons.fault();
        s = lessons.Snapshot();
        EXPECT_TRUE(s["tutorial"].is_null()) << s["tutorial"].dump();
        EXPECT_TRUE(s["message"].is_null());
        EXPECT_FALSE(Shown(map->tutorialMessageBox.get()));
        EXPECT_FALSE(Shown(map->chestArrow.get()));
        EXPECT_FALSE(Shown(map->boosterArrow.get()));
        EXPECT_FALSE(Shown(map->Hand()));
        // Stricter than the checks through Shown: the overlay must be gone, not merely inactive.
        EXPECT_EQ(map->OverlayUI(), nullptr);
        EXPECT_NE(map->chestButtonTransform->parent(), map->frontLayer.get())
            << "back in its place";
        EXPECT_NE(map->wheelButtonTransform->parent(), map->frontLayer.get());
    }
}

TEST(MapLessons, ASeenLessonDoesNotShowAgain) {
    for (const char* name : {"chest", "wheel"}) {
        SCOPED_TRACE(name);
        // The same progress at which each lesson shows in the test above, so the stored key is
        // what keeps it away.
        const int progress = std::string(name) == "chest" ? 2 : 8;
        Lessons lessons(OnMap(progress, std::string(R"(,"tutorial_seen_)") + name + R"(":true)"));
        ASSERT_TRUE(lessons.Run(R"({"wait":1})"));
        const platform::OrderedJson s = lessons.Snapshot();
        EXPECT_TRUE(s["tutorial"].is_null()) << s["tutorial"].dump();
        for (const char* screen : {"ChestCloseScreen", "CandyWheelScreen"})
            EXPECT_EQ(std::find(s["screens"].begin(), s["screens"].end(), screen),
                      s["screens"].end())
                << s["screens"].dump();
        EXPECT_FALSE(lessons.Map()->CandyWheelFirstTime()) << "a free spin left unused is lost";
    }
    // The booster lesson: the start screen opens without it.
    Lessons seen(OnMap(7, R"(,"tutorial_seen_booster":true)"));
    ASSERT_TRUE(seen.Run(R"({"button":"ButtonLevel","arg":7})"));
    EXPECT_TRUE(seen.Snapshot()["tutorial"].is_null());
}

TEST(MapLessons, TheWheelLessonsSpinIsFreeOnceAndClosingTheStartScreenEndsTheBoosterLesson) {
    Lessons wheel(OnMap(8));
    ASSERT_TRUE(wheel.Run(R"({"button":"ButtonContinue"})"));
    ASSERT_TRUE(wheel.Run(R"({"button":"ButtonSpinWithVideo"})")) << wheel.fault();
    EXPECT_FALSE(wheel.Map()->CandyWheelFirstTime());

    Lessons booster(OnMap(7));
    ASSERT_TRUE(booster.Run(R"({"button":"ButtonLevel","arg":7})"));
    // Fatal on purpose: without it, the null checks at the end would also pass if the lesson had
    // never opened.
    ASSERT_EQ(booster.Snapshot()["tutorial"], "booster");
    // The lesson's overlay keeps the panel's close button out of reach; the back key closes.
    ASSERT_TRUE(booster.Run(R"({"back":true})")) << booster.fault();
    ASSERT_TRUE(booster.Run(R"({"wait":1})"));
    const platform::OrderedJson s = booster.Snapshot();
    EXPECT_TRUE(s["tutorial"].is_null()) << s.dump();
    EXPECT_EQ(booster.Map()->OverlayUI(), nullptr);
}

TEST(MapLessons, ContinueWithoutALessonShownIsAFault) {
    // Progress 3 is none of the three (2, 7 and 8) that bring up a map lesson.
    Lessons none(OnMap(3));
    EXPECT_FALSE(none.Run(R"({"button":"ButtonContinue"})"));
    EXPECT_NE(none.fault().find("ButtonContinue"), std::string::npos) << none.fault();
}

TEST(LevelLessons, ANewPlayersLevelOneTeachesTheTapThenTheGoals) {
    Lessons play(R"({"level":1,"seed":101,"steps":[]})");
    platform::OrderedJson s = play.Snapshot();
    EXPECT_TRUE(s["tutorial"].is_null()) << "the board shows before its lesson";
    ASSERT_TRUE(play.Run(R"({"wait":2.1})"));
    s = play.Snapshot();
    // Level lessons are identified by number, where the map's lessons have names.
    EXPECT_EQ(s["tutorial"], 1);
    EXPECT_EQ(s["message"], "Tap on 2 or more adjacent cubes of the same color to pop them!");
    // A tap the lesson does not ask for is not taken.
    ASSERT_TRUE(play.Run(R"({"tap":[0,0]})"));
    EXPECT_EQ(play.Snapshot()["tutorial"], 1);
    // The tap lesson 1 accepts: it ends that lesson and brings up lesson 2 with no wait step
    // between them.
    ASSERT_TRUE(play.Run(R"({"tap":[2,4]})"));
    s = play.Snapshot();
    EXPECT_EQ(s["tutorial"], 2);
    EXPECT_EQ(s["message"], "Blast the required cubes to reach the goal and complete the levels!");
    EXPECT_EQ(s["stored"]["tutorial_seen_1"], true);
    ASSERT_TRUE(play.Run(R"({"button":"ButtonContinue"})")) << play.fault();
    s = play.Snapshot();
    EXPECT_TRUE(s["tutorial"].is_null());
    EXPECT_EQ(s["stored"]["tutorial_seen_2"], true);
}

}  // namespace
}  // namespace bonbrio::sim
