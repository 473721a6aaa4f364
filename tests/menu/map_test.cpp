// The level map and the start screen played as a player meets them: the three looks of a level
// button, the avatar's walk and the continue after a win, the start boosters and their locks,
// the back key, the backdrop that follows progress, levels without a file, and the way into a
// level and back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blast/game_manager.h"
#include "board/game_sounds.h"
#include "menu/background_position_script.h"
#include "menu/level_button_script.h"
#include "menu/menu_panels.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_side_panel.h"
#include "platform/headless/headless_runner.h"
#include "platform/resources/resources.h"
#include "platform/services/services.h"
#include "platform/services/social.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "presentation/terms_screen_script.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"
#include "scenes/game_setup.h"
#include "scenes/main_menu.h"
#include "services/facebook_controller.h"
#include "support/temp_dir.h"
#include "tutorials/tutorial_mainmenu.h"

namespace bonbrio::testing {
namespace {

using platform::GameObject;

// The stored values and the run's state are applied before the map loads. A test that gives its
// own flags replaces the default ones, so it has to name the terms flag again.
struct MapOptions {
    std::map<std::string, int> stored = {};
    // A player back from a level accepted the terms long ago.
    std::map<std::string, bool> flags = {{kTermsPrivacyAcceptedKey, true}};
    // The run's state as a level left it, before the map loads.
    int chosenLevel = 0;
    bool avatarMoves = false;
    bool continuePressed = false;
    std::vector<std::string> resourceRoots = {};
};

// Builds a headless game standing on the map and gives the tests short ways to read it. The
// constructor's order matters: stored values, sound recorder, scenes and controllers, the run's
// state, and then the map itself.
class Map {
  public:
    explicit Map(MapOptions o = {}) : sounds_(std::make_shared<std::vector<int>>()) {
        platform::HeadlessOptions h;
        h.resourceRoots = o.resourceRoots;
        // The shipped resources come after the extra roots, so a test can add level files without
        // giving up the rest.
        h.resourceRoots.push_back(BONBRIO_RESOURCE_DIR);
        // A fixed seed makes random draws repeat from run to run.
        h.seed = 5;
        run_ = std::make_unique<platform::HeadlessRunner>(std::move(h));
        platform::World& w = run_->world();
        // Written before the controllers and the map exist, so that both find the stored progress
        // when they start.
        for (const auto& [key, value] : o.stored)
            platform::Prefs().SetInt(key, value);
        for (const auto& [key, value] : o.flags)
            platform::Prefs().SetBool(key, value);
        // The recorder holds its own share of the list instead of a pointer to this object.
        // sounds_ is destroyed before run_, so a sound played during teardown still has a list to
        // go to.
        auto sounds = sounds_;
        SetSoundPlayer(w,
                       [sounds](GameSounds s, float) { sounds->push_back(static_cast<int>(s)); });
        RegisterGameScenes(w);
        CreatePersistentControllers(w);
        GameController& run = *GameController::Instance(w);
        // Set before the scene is loaded, because the map decides about the walk and the continue
        // when it starts.
        run.SetActiveLevel(o.chosenLevel);
        run.SetChangeAvatarPosition(o.avatarMoves);
        if (o.continuePressed)
            run.SetContinuePressed();
        w.scenes().LoadScene(scenes::kMainMenuSceneName);
        // The first step builds the scene and the second starts it; the tests' clock begins after
        // that.
        run_->Step(2);
        start_ = w.time().time;
    }

    platform::HeadlessRunner& run() { return *run_; }
    platform::World& world() { return run_->world(); }
    UIMainMenu& ui() { return *UIMainMenu::Instance(world()); }
    GameController& controller() { return *GameController::Instance(world()); }
    UserSettings& settings() { return *UserSettings::Instance(world()); }
    // Seconds since the map started.
    void RunUntil(double t) { run_->RunFor(t - (world().time().time - start_)); }

    // Gives null for a level without a button. Enabled and Picture do not check for it, so they
    // need a level that is on the map.
    LevelButtonScript* Button(int level) {
        GameObject* o = world().Find("Level" + std::to_string(level));
        return o ? o->GetComponent<LevelButtonScript>() : nullptr;
    }
    bool Enabled(int level) {
        return Button(level)->gameObject()->GetComponent<platform::Button>()->IsInteractable();
    }
    std::string Picture(int level) {
        return Button(level)->gameObject()->GetComponent<platform::Image>()->sprite->path;
    }
    float AvatarY() { return Anchored("Avatar").y; }
    // The rectangle of `name` in its parent, were its anchored position `at`.
    platform::Rect Box(const std::string& name, platform::Vec2 at) {
        // Works on a copy of the rectangle and shifts it, so a test can ask where the object would
        // lie without moving it.
        platform::Rect r = world().Find(name)->GetComponent<platform::RectTransform>()->rect();
        r.x += at.x;
        r.y += at.y;
        return r;
    }
    platform::Vec2 ButtonAt(int level) { return Anchored("Level" + std::to_string(level)); }
    float ButtonY(int level) { return Anchored("Level" + std::to_string(level)).y; }
    // A reference that was never set or whose object is gone counts as hidden. The object's own
    // switch is read, not that of its parents.
    bool Shown(const platform::Ref<GameObject>& o) { return o && o->activeSelf(); }
    // Counts from the construction of the map on, so tests compare with an earlier count or start
    // from a fresh map.
    int Sounds(GameSounds s) const {
        return static_cast<int>(std::count(sounds_->begin(), sounds_->end(), static_cast<int>(s)));
    }

  private:
    // The object must exist; there is no check for a wrong name.
    platform::Vec2 Anchored(const std::string& name) {
        return world().Find(name)->GetComponent<platform::RectTransform>()->anchoredPosition();
    }
    std::unique_ptr<platform::HeadlessRunner> run_;
    std::shared_ptr<std::vector<int>> sounds_;
    double start_ = 0;
};

constexpr float kRise = LevelButtonScript::kAvatarRise;

TEST(LevelButtons, FreshPlayerHasOnlyLevelOneOpen) {
    Map map;
    EXPECT_EQ(map.Button(1)->look(), LevelButtonScript::Look::Current);
    EXPECT_EQ(map.Picture(1), "Sprites/Map/level-button-stars-0");
    EXPECT_TRUE(map.Enabled(1));
    // The level right after the open one, one further on, and the last on the map.
    for (int level : {2, 7, 160}) {
        EXPECT_EQ(map.Button(level)->look(), LevelButtonScript::Look::Locked) << level;
        EXPECT_EQ(map.Picture(level), "Sprites/Map/level-button-locked") << level;
        EXPECT_FALSE(map.Enabled(level)) << level;
    }
    // The avatar already moves up and down on its place, hence the tolerance of one unit.
    EXPECT_NEAR(map.AvatarY(), map.ButtonY(1) + kRise, 1) << "bobbing from there";
}

TEST(LevelButtons, WonLevelsShowTheirStars) {
    Map map({.stored = {{"active_level", 4},
                        {"start_count_1", 3},
                        {"start_count_2", 0},
                        {"start_count_3", 2}}});
    // Level 2 is won with no stars stored and shares its picture with the current level 4, so the
    // look has to be checked apart from the picture.
    const struct {
        int level;
        LevelButtonScript::Look look;
        const char* picture;
        bool enabled;
    } cases[] = {
        {1, LevelButtonScript::Look::Won, "Sprites/Map/level-button-stars-3", true},
        {2, LevelButtonScript::Look::Won, "Sprites/Map/level-button-stars-0", true},
        {3, LevelButtonScript::Look::Won, "Sprites/Map/level-button-stars-2", true},
        {4, LevelButtonScript::Look::Current, "Sprites/Map/level-button-stars-0", true},
        {5, LevelButtonScript::Look::Locked, "Sprites/Map/level-button-locked", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map.Button(c.level)->look(), c.look) << c.level;
        EXPECT_EQ(map.Picture(c.level), c.picture) << c.level;
        EXPECT_EQ(map.Enabled(c.level), c.enabled) << c.level;
    }
    EXPECT_NEAR(map.AvatarY(), map.ButtonY(4) + kRise, 1) << "bobbing from there";
}

TEST(LevelButtons, StoredLevelOutOfRangeStillLeavesOneCurrentLevel) {
    // 500 lies beyond the last level, 160. It must be held to 160, or no button would be current
    // and the player would have nothing marked to play.
    Map map({.stored = {{"active_level", 500}}});
    EXPECT_EQ(map.Button(160)->look(), LevelButtonScript::Look::Current);
    EXPECT_EQ(map.Button(159)->look(), LevelButtonScript::Look::Won);
}

TEST(LevelButtons, TheAvatarOverAnyLevelLeavesTheNextInSightAndStaysOnTheMap) {
    Map map;
    const platform::Vec2 rise{0, LevelButtonScript::kAvatarRise};
    // Stops one short of the last level, since that one has no next button to hide.
    for (int level = 1; level < scenes::kMapLevels; ++level) {
        const platform::Rect avatar = map.Box("Avatar", map.ButtonAt(level) + rise);
        const std::string next = "Level" + std::to_string(level + 1);
        EXPECT_FALSE(platform::Overlaps(avatar, map.Box(next, map.ButtonAt(level + 1))))
            << "the avatar over level " << level << " hides level " << level + 1;
    }
    // Above the last level the limit is the map itself: the avatar's top edge must not pass the
    // height of the content.
    const platform::Rect top = map.Box("Avatar", map.ButtonAt(scenes::kMapLevels) + rise);
    EXPECT_LE(top.y + top.height, map.Box("Content", {0, 0}).height);
}

TEST(AvatarWalk, StartsAboveTheWonLevelWaitsWalksAndHoldsTheMap) {
    // The stored progress is already at level 2 while the level just played is 1; the avatar has
    // to start from the played one.
    Map map({.stored = {{"active_level", 2}, {"start_count_1", 1}},
             .chosenLevel = 1,
             .avatarMoves = true});
    auto& scroll = *map.world().Find("MapView")->GetComponent<platform::ScrollRect>();
    const float from = map.ButtonY(1) + kRise, to = map.ButtonY(2) + kRise;
    // Times are checked a tenth of a second to either side: the wait ends at 1 s, the walk at 2 s
    // and the hold on the map at 2.5 s. Exact equality works here because the avatar does not bob
    // yet.
    map.RunUntil(0.9);
    EXPECT_FLOAT_EQ(map.AvatarY(), from) << "waits a second above the level just won";
    EXPECT_FALSE(scroll.vertical);
    // In the middle of the walk the avatar must be strictly between the two places, so a jump at
    // either end fails.
    map.RunUntil(1.5);
    EXPECT_GT(map.AvatarY(), from);
    EXPECT_LT(map.AvatarY(), to);
    map.RunUntil(2.1);
    EXPECT_FLOAT_EQ(map.AvatarY(), to) << "a one-second walk";
    map.RunUntil(2.4);
    EXPECT_FALSE(scroll.vertical) << "the map holds still for 2.5 s";
    EXPECT_TRUE(map.controller().ChangeAvatarPosition());
    // The request is cleared together with the hold, so the next visit to the map does not repeat
    // the walk.
    map.RunUntil(2.6);
    EXPECT_TRUE(scroll.vertical);
    EXPECT_FALSE(map.controller().ChangeAvatarPosition());
}

// One return from a win: the progress stored, the level just played, whether the avatar walks, how
// many seconds pass before the start screen opens, and for which level.
struct ContinueCase {
    const char* name;
    int storedLevel, playedLevel;
    bool walk;
    double opensAfter;
    int opens;
};

class Continue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(Continue, OpensTheNextLevelsStartScreenByItself) {
    const ContinueCase& c = GetParam();
    // The chest's lesson is marked as seen. Otherwise the map at level 2 would open on it and the
    // continue would wait for it to be closed.
    Map map({.stored = {{"active_level", c.storedLevel}},
             .flags = {{kTermsPrivacyAcceptedKey, true}, {"tutorial_seen_chest", true}},
             .chosenLevel = c.playedLevel,
             .avatarMoves = c.walk,
             .continuePressed = true});
    // Looks 0.1 s before and after the expected moment, so both an early and a late opening fail.
    map.RunUntil(c.opensAfter - 0.1);
    EXPECT_FALSE(map.Shown(map.ui().startScreen));
    EXPECT_TRUE(map.controller().ContinuePressed());
    map.RunUntil(c.opensAfter + 0.1);
    ASSERT_TRUE(map.Shown(map.ui().startScreen));
    // The next level follows the one played, not the stored progress: a replay of level 2 with
    // level 5 stored opens level 3.
    EXPECT_EQ(map.controller().ActiveLevel(), c.opens);
    EXPECT_EQ(map.ui().startScreenLevelText->text, "Level " + std::to_string(c.opens));
    // The request is used up by the opening, so it cannot open a screen a second time.
    EXPECT_FALSE(map.controller().ContinuePressed());
}

// With the avatar's walk the screen waits for the 2.5 s hold to end; a replay has no walk and
// waits one second.
INSTANTIATE_TEST_SUITE_P(AfterAWin, Continue,
                         ::testing::Values(ContinueCase{"FirstWin", 2, 1, true, 2.5, 2},
                                           ContinueCase{"Replay", 5, 2, false, 1.0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test beside the cases above. Those run under the name AfterAWin/Continue, so the two do
// not share a suite or a fixture.
TEST(Continue, WaitsForTheLessonTheMapOpensOnToBeClosed) {
    // The first win reaches level 2, where the map opens on the chest's lesson.
    Map map({.stored = {{"active_level", 2}},
             .chosenLevel = 1,
             .avatarMoves = true,
             .continuePressed = true});
    auto* lessons = TutorialMainmenu::Instance(map.world());
    ASSERT_NE(lessons, nullptr);
    ASSERT_EQ(lessons->ShownLesson(), TutorialMainmenu::kChest);
    // Well past the 2.5 s after which the screen would open without a lesson.
    map.RunUntil(6);
    EXPECT_FALSE(map.Shown(map.ui().startScreen)) << "not over the lesson";
    EXPECT_TRUE(map.Shown(lessons->chestCloseScreen));
    ASSERT_TRUE(platform::PressButtonByName(map.world(), "ButtonChestCloseX"));
    map.RunUntil(6.1);
    EXPECT_TRUE(map.Shown(map.ui().startScreen));
    EXPECT_EQ(map.ui().startScreenLevelText->text, "Level 2");
    // The lesson lifts the chest button to its front layer. Closing has to put it back, or it
    // would stay above the map's other parts.
    EXPECT_NE(lessons->chestButtonTransform->parent(), lessons->frontLayer.get())
        << "the chest back among the map's buttons";
}

// A folder with level files beyond the shipped ones: level 7 and 8 as copies of level 6.
struct ExtraLevels {
    // Tests declare this before their Map, so it is destroyed later and the level files stay there
    // for as long as the map may read them.
    TempDir dir;
    ExtraLevels() {
        std::filesystem::create_directories(dir.path() / "Levels");
        for (int n : {7, 8}) {
            auto text = std::ifstream(std::string(BONBRIO_RESOURCE_DIR) + "/Levels/Level6.json");
            // The output file is a temporary, so it is flushed and closed at the end of this
            // statement, before a map can look for it.
            std::ofstream(dir.path() / "Levels" / ("Level" + std::to_string(n) + ".json"))
                << text.rdbuf();
        }
    }
};

TEST(StartScreen, ShowsTitleStarsAndGoals) {
    Map map({.stored = {{"active_level", 3}, {"start_count_2", 2}}});
    map.ui().ButtonLevel(2);
    EXPECT_EQ(map.ui().startScreenLevelText->text, "Level 2");
    EXPECT_TRUE(map.ui().startScreenStars[0]->activeSelf());
    EXPECT_TRUE(map.ui().startScreenStars[1]->activeSelf());
    EXPECT_FALSE(map.ui().startScreenStars[2]->activeSelf());
    const platform::Image* goal = map.ui().startScreenReqImages[0].get();
    ASSERT_TRUE(goal->gameObject()->activeSelf());
    // rfind from position 0 matches nowhere but at the start, so this tests for a prefix.
    EXPECT_EQ(goal->sprite->path.rfind("Sprites/Blocks/", 0), 0u) << goal->sprite->path;
    EXPECT_FALSE(goal->gameObject()->Find("Amount")->GetComponent<platform::Text>()->text.empty());
    // Opened over level 2's screen without closing it: the two stars shown before must be taken
    // away again.
    map.ui().ButtonLevel(3);
    for (const auto& star : map.ui().startScreenStars)
        EXPECT_FALSE(star->activeSelf()) << "a level never won shows no star";
}

TEST(StartScreen, BoostersLockBelowLevelSevenAndShowCountsFromIt) {
    ExtraLevels extra;
    Map map({.stored = {{"active_level", 8}, {"start_booster_1", 5}},
             .resourceRoots = {extra.dir.path().string()}});
    UIMainMenu& ui = map.ui();
    // The player has reached level 8 but looks at level 3. The lock goes by the level opened, not
    // by the progress.
    map.ui().ButtonLevel(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ui.startBoosterLockImages[i]->activeSelf());
        EXPECT_FALSE(ui.startBoosterCntTexts[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(ui.startBoosterLockImages[0]->parent()->GetComponent<platform::Image>()->sprite->path,
              "Sprites/Boosters/start-booster-bg-locked");
    // Opening the level may have clicked already, so the silence is judged from this count.
    const int clicks = map.Sounds(GameSounds::buttonClick);
    ui.ButtonStartBooster(0);
    EXPECT_TRUE(map.Shown(ui.unlockBoosterInfoScreen));
    EXPECT_FALSE(map.controller().IsStartBoosterSelected(0));
    EXPECT_EQ(map.Sounds(GameSounds::buttonClick), clicks) << "the notice plays no sound";
    map.run().RunFor(1.6);
    EXPECT_FALSE(map.Shown(ui.unlockBoosterInfoScreen)) << "the notice goes after 1.5 s";

    // 7 is the first level with boosters and 8 one beyond it. Both are opened after a locked
    // screen, so the locks have to be taken off again.
    for (int level : {7, 8}) {
        ui.ButtonLevel(level);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(ui.startBoosterLockImages[i]->activeSelf()) << level;
            EXPECT_TRUE(ui.startBoosterCntTexts[i]->gameObject()->activeSelf()) << level;
        }
        EXPECT_EQ(ui.startBoosterCntTexts[1]->text, "5");
        EXPECT_EQ(
            ui.startBoosterLockImages[0]->parent()->GetComponent<platform::Image>()->sprite->path,
            "Sprites/Boosters/start-booster-bg");
    }
}

TEST(StartScreen, PickingNeedsOneOwnedAndTapsAgainUnpick) {
    ExtraLevels extra;
    // None of booster 0 and two of booster 2, stored outright so that the test does not lean on
    // the counts of a new player.
    Map map({.stored = {{"active_level", 7}, {"start_booster_0", 0}, {"start_booster_2", 2}},
             .resourceRoots = {extra.dir.path().string()}});
    UIMainMenu& ui = map.ui();
    ui.ButtonLevel(7);
    const int clicks = map.Sounds(GameSounds::buttonClick);
    ui.ButtonStartBooster(0);
    EXPECT_FALSE(map.controller().IsStartBoosterSelected(0));
    EXPECT_FALSE(ui.startBoosterSelectedImages[0]->activeSelf());
    EXPECT_EQ(map.Sounds(GameSounds::buttonClick), clicks) << "none owned: no effect, no sound";
    ui.ButtonStartBooster(2);
    EXPECT_TRUE(map.controller().IsStartBoosterSelected(2));
    EXPECT_TRUE(ui.startBoosterSelectedImages[2]->activeSelf());
    // The mark of a picked booster takes the place of its count; unpicking brings the count back.
    EXPECT_FALSE(ui.startBoosterCntTexts[2]->gameObject()->activeSelf());
    ui.ButtonStartBooster(2);
    EXPECT_FALSE(map.controller().IsStartBoosterSelected(2));
    EXPECT_TRUE(ui.startBoosterCntTexts[2]->gameObject()->activeSelf());
    EXPECT_EQ(map.settings().GetStartBoosterCount(2), 2) << "picking spends nothing";
}

TEST(StartScreen, APickedBoosterIsSpentInTheLevelAndTheCountFollows) {
    ExtraLevels extra;
    // No booster count is stored here, so the default applies: the 2 left after spending one means
    // a new player begins with three.
    Map map({.stored = {{"active_level", 7}}, .resourceRoots = {extra.dir.path().string()}});
    map.ui().ButtonLevel(7);
    map.ui().ButtonStartBooster(1);
    map.ui().ButtonPlay();
    EXPECT_TRUE(map.Shown(map.ui().loadingScreen));
    // 1.4 s is just short of the fade and wait together, 1.5 s; the 0.3 s that follow pass it.
    map.run().RunFor(1.4);
    EXPECT_EQ(map.world().scenes().activeSceneName(), "MainMenu") << "fade 0.5 s, wait 1 s";
    map.run().RunFor(0.3);
    ASSERT_EQ(map.world().scenes().activeSceneName(), "GameScene");
    // The booster is spent when the level starts, not when Play is pressed, so the level needs its
    // first frames.
    map.run().Step(2);
    EXPECT_EQ(map.settings().GetStartBoosterCount(1), 2);
    // The pick is cleared with the spending, so the next level does not use up another one.
    EXPECT_FALSE(map.controller().IsStartBoosterSelected(1));
    // A new map is built here, and its start screen must read the reduced count from the settings.
    // The instance is looked up again because the first map's went with its scene.
    map.world().scenes().LoadScene(scenes::kMainMenuSceneName);
    map.run().Step(2);
    UIMainMenu::Instance(map.world())->ButtonLevel(7);
    EXPECT_EQ(UIMainMenu::Instance(map.world())->startBoosterCntTexts[1]->text, "2");
}

TEST(StartScreen, ClosingPlaysTheCloseAnimationThenHides) {
    Map map;
    map.ui().ButtonLevel(1);
    map.ui().ButtonStartScreenX();
    EXPECT_EQ(map.Sounds(GameSounds::closePopup), 1);
    // The closing takes between 0.6 and 0.8 s, and the screen has to stay visible for it.
    map.run().RunFor(0.6);
    EXPECT_TRUE(map.Shown(map.ui().startScreen));
    map.run().RunFor(0.2);
    EXPECT_FALSE(map.Shown(map.ui().startScreen));
}

TEST(StartScreen, ALevelWithoutItsFileSaysSoAndOffersNoPlay) {
    Map map({.stored = {{"active_level", 40}}});
    // Level 1 is opened first so that its data is loaded when level 40 fails to load; a leftover
    // must not be taken for level 40.
    map.ui().ButtonLevel(1);
    map.ui().ButtonLevel(40);
    UIMainMenu& ui = map.ui();
    ASSERT_TRUE(map.Shown(ui.startScreen));
    EXPECT_EQ(ui.startScreenLevelText->text, "Level 40");
    EXPECT_FALSE(ui.LevelPlayable());
    EXPECT_TRUE(map.Shown(ui.startScreenComingSoon));
    EXPECT_FALSE(map.Shown(ui.startScreenPlayButton));
    // Called directly although the button is hidden: the method itself must refuse, not just the
    // screen.
    ui.ButtonPlay();
    EXPECT_FALSE(ui.ao) << "level 1's board must not start as level 40";
    ui.ButtonStartScreenX();
    map.run().RunFor(1);
    EXPECT_FALSE(map.Shown(ui.startScreen)) << "and the player can leave it";
}

// One press of the back key: the screens that are open and the single one that should close.
struct BackCase {
    const char* name;
    std::vector<const char*> open;  // in order of opening
    const char* closed;             // the one the back key closes; null: to the background
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, ClosesTheTopScreenByItsRule) {
    const BackCase& c = GetParam();
    Map map;
    UIMainMenu& ui = map.ui();
    // The real screens of the map, its panels and rewards.
    std::map<std::string, platform::Ref<GameObject>*> refs = {
        {"StartScreen", &ui.startScreen},
        {"IAPScreen", &ui.iapScreen},
        {"SettingsScreen", &ui.panels->settingsScreen},
        {"SupportScreen", &ui.panels->supportScreen},
        {"CandyWheelScreen", &ui.candyWheelScreen},
        {"ChestOpenScreen", &ui.chestOpenScreen},
        {"ChestCloseScreen", &ui.chestCloseScreen}};
    // The start screen and the store are opened as a player would; the others are just switched
    // on, which is enough for the key to find them.
    for (const char* name : c.open) {
        if (std::string(name) == "StartScreen")
            ui.ButtonLevel(1);
        else if (std::string(name) == "IAPScreen")
            ui.ButtonIap();
        else
            (*refs[name])->SetActive(true);
    }
    // Counted after the opening, so the difference is due to the back key alone.
    const int closes = map.Sounds(GameSounds::closePopup);
    map.run().Back();
    // Long enough for a closing animation, which takes up to 0.8 s.
    map.run().RunFor(1);
    // With nothing open the press is passed on once, and both the menu and the platform must have
    // counted it.
    if (!c.closed) {
        EXPECT_EQ(ui.BackgroundRequests(), 1);
        EXPECT_EQ(map.run().backgroundRequests(), 1);
        return;
    }
    EXPECT_FALSE((*refs[c.closed])->activeSelf()) << c.closed;
    EXPECT_EQ(map.Sounds(GameSounds::closePopup), closes + 1);
    EXPECT_EQ(ui.BackgroundRequests(), 0);
    // One press closes one screen, so the others in the case have to stay open.
    for (const char* name : c.open) {
        if (std::string(name) != c.closed) {
            EXPECT_TRUE((*refs[name])->activeSelf()) << name << " stays";
        }
    }
}

// Which screen closes is a fixed ranking, not the order of opening: with the settings opened after
// the start screen, the start screen still goes first. The cases run down the ranking from the
// store to the closed chest, and most pair a screen with a lower one.
INSTANTIATE_TEST_SUITE_P(
    Rules, BackKey,
    ::testing::Values(
        BackCase{"Nothing", {}, nullptr},
        BackCase{"StoreOverStart", {"StartScreen", "IAPScreen"}, "IAPScreen"},
        BackCase{"Start", {"StartScreen", "SettingsScreen"}, "StartScreen"},
        BackCase{"Settings", {"SettingsScreen", "CandyWheelScreen"}, "SettingsScreen"},
        BackCase{"SupportForm", {"SupportScreen", "CandyWheelScreen"}, "SupportScreen"},
        BackCase{"Wheel", {"CandyWheelScreen", "ChestOpenScreen"}, "CandyWheelScreen"},
        BackCase{"ChestOpen", {"ChestOpenScreen", "ChestCloseScreen"}, "ChestOpenScreen"},
        BackCase{"ChestClosed", {"ChestCloseScreen"}, "ChestCloseScreen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, ClosesAnOpenSidePanelAndKeepsTheGame) {
    Map map;
    // The panel is given a second to slide out before the key is pressed, and a second to slide
    // back afterwards.
    map.ui().sidePanel->OpenPanel(0);
    map.run().RunFor(1);
    map.run().Back();
    map.run().RunFor(1);
    EXPECT_FALSE(map.ui().sidePanel->PanelOpen());
    EXPECT_EQ(map.ui().BackgroundRequests(), 0);
    map.run().Back();
    map.run().RunFor(1);
    EXPECT_EQ(map.ui().BackgroundRequests(), 1) << "the next press, with nothing open";
}

TEST(BackKey, DoesNothingWhileTheLevelLoads) {
    Map map;
    map.ui().ButtonLevel(1);
    map.ui().ButtonPlay();
    // Pressed in the same frame as Play, with the start screen still open. Without the block the
    // key would close it and play the closing sound, so both counts must stay zero.
    map.run().Back();
    map.run().Step(2);
    EXPECT_EQ(map.ui().BackgroundRequests(), 0);
    EXPECT_EQ(map.Sounds(GameSounds::closePopup), 0);
}

class Backdrop : public ::testing::TestWithParam<std::pair<int, float>> {};

TEST_P(Backdrop, FollowsTheChosenLevel) {
    const auto [level, y] = GetParam();
    EXPECT_NEAR(BackgroundPositionScript::PositionFor(level), y, 1e-4);
    // The stored progress is held at 160 for each case, so at levels 1 and 80 the result shows
    // that the chosen level wins over it.
    Map map({.stored = {{"active_level", 160}}, .chosenLevel = level});
    EXPECT_NEAR(map.world().Find("Background")->position().y, y, 1e-4);
}

// The positions lie on the line y = -1 - 0.55 * level: level 1 gives -1.55, level 80 gives -45 and
// level 160 gives -89.
INSTANTIATE_TEST_SUITE_P(Levels, Backdrop,
                         ::testing::Values(std::pair{1, -1.55f}, std::pair{80, -45.0f},
                                           std::pair{160, -89.0f}));

TEST(Backdrop, BeforeAnyLevelIsChosenFollowsTheStoredProgress) {
    // The chosen level stays 0, meaning none, so the backdrop takes level 80 from the stored
    // progress: -1 - 44 = -45.
    Map map({.stored = {{"active_level", 80}}});
    EXPECT_NEAR(map.world().Find("Background")->position().y, -45.0f, 1e-4);
}

TEST(RatePanel, IsOfferedFromTheFirstRatingLevelUntilClosedOnce) {
    // 5 and 6 stand on either side of the first rating level. Level 30 comes twice to show that
    // the offer stays until it is closed, and that closing it once ends it.
    const struct {
        int level;
        bool closedBefore, offered;
    } cases[] = {{5, false, false}, {6, false, true}, {30, false, true}, {30, true, false}};
    for (const auto& c : cases) {
        // Uses its own runner instead of Map, because it has to look between the first step and
        // the second.
        platform::HeadlessOptions h;
        h.resourceRoots = {BONBRIO_RESOURCE_DIR};
        platform::HeadlessRunner run(std::move(h));
        platform::World& w = run.world();
        platform::Prefs().SetInt("active_level", c.level);
        if (c.closedBefore)
            platform::Prefs().SetBool("show_rate_panel", false);
        RegisterGameScenes(w);
        CreatePersistentControllers(w);
        w.scenes().LoadScene(scenes::kMainMenuSceneName);
        run.Step(1);  // built, not yet started
        UIMainMenu* ui = UIMainMenu::Instance(w);
        ASSERT_NE(ui, nullptr);
        // The panels must already be there after the building step; whether the rating is offered
        // is read once the map has started.
        ASSERT_TRUE(ui->panels);
        run.Step(1);
        EXPECT_EQ(ui->panels->ratePanel->activeSelf(), c.offered) << "level " << c.level;
        EXPECT_EQ(ui->coinText->text, "5") << "the coin text follows";
    }
}

TEST(MapFlow, QuitLeavesForTheMapAndItsPlayButtonOpensTheCurrentLevel) {
    Map map({.stored = {{"active_level", 2}}});
    // More than one button answers to this name, and the last argument picks among them. The press
    // at the end uses index 0, the map's own play button.
    ASSERT_TRUE(platform::PressButtonByName(map.world(), "ButtonLevel", 1));
    map.ui().ButtonPlay();
    // Two seconds cover the 1.5 s between pressing Play and the change of scene, so the level is
    // running.
    map.run().RunFor(2);
    ASSERT_NE(GameManager::Instance(map.world()), nullptr);
    // No continue was requested before this load, which is what keeps the start screen closed,
    // unlike after a win.
    map.world().scenes().LoadScene(scenes::kMainMenuSceneName);  // the quit screen's way out
    map.run().Step(2);
    ASSERT_NE(UIMainMenu::Instance(map.world()), nullptr);
    EXPECT_FALSE(UIMainMenu::Instance(map.world())->startScreen->activeSelf())
        << "no continue: the map waits";
    ASSERT_TRUE(platform::PressButtonByName(map.world(), "ButtonLevel", 0));
    EXPECT_EQ(GameController::Instance(map.world())->ActiveLevel(), 2);
}

// The map's own social controller pays for invitations through its collect screen.
TEST(MapSocial, InvitedFriendsAreCollectedAsCoinsOnTheMap) {
    platform::HeadlessOptions h;
    h.resourceRoots = {BONBRIO_RESOURCE_DIR};
    platform::HeadlessRunner run(std::move(h));
    platform::World& w = run.world();
    // Installed before the controllers and the map are created, so that the social controller
    // finds the scripted service from its start.
    auto& social = platform::InstallService<platform::SocialService>(
        w, std::make_unique<platform::ScriptedSocial>());
    social.SetLoggedIn(true);
    // The answer names two friends, 11 and 12. Two invitations at 5 coins make the 10 coins
    // expected below.
    social.SetAppRequestAnswer({false, "", R"({"request":"1","to":"11,12"})"});
    RegisterGameScenes(w);
    CreatePersistentControllers(w);
    w.scenes().LoadScene(scenes::kMainMenuSceneName);
    run.Step(3);
    const int coins = UserSettings::Instance(w)->GetCoinCount();
    FacebookController* fb = FacebookController::Instance(w);
    ASSERT_NE(fb, nullptr);
    fb->FacebookInvite();
    // The answer needs some frames to come through before the collect screen can be checked.
    run.Step(3);
    ASSERT_TRUE(fb->collectInviteCoinScreen) << "the map builds the collect screen";
    EXPECT_TRUE(fb->collectInviteCoinScreen->activeSelf());
    EXPECT_EQ(fb->collectInviteCoinScreenText->text,
              "You have sent 2 invitations and earned 10 coins!");
    // The balance is compared after this press, with the coins counted before the invitation, so a
    // reward paid twice would fail as well.
    ASSERT_TRUE(platform::PressButtonByName(w, "collectInviteCoinScreenCollect"));
    EXPECT_EQ(UserSettings::Instance(w)->GetCoinCount(), coins + 10);
    EXPECT_FALSE(fb->collectInviteCoinScreen->activeSelf());
}

}  // namespace
}  // namespace bonbrio::testing
