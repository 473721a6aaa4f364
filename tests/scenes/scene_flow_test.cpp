// The game's scenes in the order a player meets them: the splash hands over to the map, the map
// asks for the terms once, a level is played and left for the map again; the controllers of the
// whole run are the same ones all the way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blast/level_manager.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "presentation/bg_music_controller.h"
#include "presentation/sound_controller.h"
#include "presentation/terms_screen_script.h"
#include "progress/game_controller.h"
#include "progress/ui_game_scene.h"
#include "progress/user_settings.h"
#include "scenes/game_setup.h"
#include "scenes/splash_scene.h"
#include "scenes/terms_screen.h"
#include "services/admob_controller.h"
#include "services/build_settings.h"
#include "services/firebase_controller.h"
#include "services/iron_source_controller.h"
#include "services/service_setup.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

using platform::World;

// The game as the program starts it: its scenes, the run's controllers, the first scene.
struct Game {
    // The store is handed on to the runner, so a test that passes a file-backed one can end this
    // game and start another on the same file. A null store is passed on as it is.
    explicit Game(std::unique_ptr<platform::SettingsStore> store = nullptr) {
        platform::HeadlessOptions o;
        o.resourceRoots = {BONBRIO_RESOURCE_DIR};
        o.seed = 11;
        o.store = std::move(store);
        run = std::make_unique<platform::HeadlessRunner>(std::move(o));
        // The scenes are registered before one is loaded by name, and both sets of controllers are
        // made before the splash, so they are there from the first scene on.
        World& w = run->world();
        RegisterGameScenes(w);
        CreatePersistentControllers(w);
        CreateServiceControllers(w);
        w.scenes().LoadScene(scenes::kSplashSceneName);
        // One step here lets a new Game report the splash as its active scene at once; the tests
        // read Scene() without stepping first.
        run->Step();
    }
    World& world() { return run->world(); }
    std::string Scene() { return world().scenes().activeSceneName(); }
    double Now() { return world().time().time; }
    // Past the splash, on the map.
    void ToTheMap() {
        // The limit of 2 seconds leaves room for the splash's one second. A failed ASSERT leaves
        // only this helper, so the calling test carries on after it.
        ASSERT_TRUE(run->RunUntil([&] { return Scene() == "MainMenu"; }, 2));
        run->Step();
    }
    // A screen that cannot be found and one that is inactive in the hierarchy both count as not
    // shown.
    bool TermsShown() {
        platform::GameObject* o = world().Find(scenes::kTermsScreenName);
        return o && o->activeInHierarchy();
    }

    std::unique_ptr<platform::HeadlessRunner> run;
};

TEST(SceneFlow, TheSplashHandsOverToTheMapAfterOneSecond) {
    Game game;
    ASSERT_EQ(game.Scene(), "Splash");
    game.run->Step();  // the splash starts
    // The step above has already moved the clock on by a frame, so one frame is taken off to get
    // the moment at which the splash began.
    const double start = game.Now() - platform::HeadlessRunner::kFrameSeconds;
    EXPECT_EQ(platform::TweenManager::Of(game.world()).Capacity(), 800);
    EXPECT_NE(game.world().Find("LoadingBar"), nullptr);
    // Stopping at 0.95 seconds shows that the splash does not leave early, and the check after
    // ToTheMap that it does not leave late. The extra step inside ToTheMap counts against the 0.05
    // allowed there.
    ASSERT_TRUE(game.run->RunUntil([&] { return game.Now() - start >= 0.95; }, 2));
    EXPECT_EQ(game.Scene(), "Splash");
    game.ToTheMap();
    EXPECT_NEAR(game.Now() - start, 1.0, 0.05);
}

TEST(SceneFlow, TheMapAsksForTheTermsOnceAndTheLinksOpenTheirPages) {
    TempDir dir;
    const std::string file = dir.File("settings.db");
    {
        // The block ends the first game, and with it the runner that was given the store, before
        // the second game opens the same file.
        Game game(std::make_unique<platform::SqliteSettingsStore>(file));
        game.ToTheMap();
        ASSERT_TRUE(game.TermsShown()) << "a first start";
        ASSERT_TRUE(platform::PressButtonByName(game.world(), "ButtonTerms"));
        ASSERT_TRUE(platform::PressButtonByName(game.world(), "ButtonPrivacy"));
        game.run->Step();
        // The whole list is compared, so a page opened twice, a missing one or the wrong order
        // fails as well.
        EXPECT_EQ(game.run->openedUrls(), (std::vector<std::string>{build_settings::TermsUrl(),
                                                                    build_settings::PrivacyUrl()}));
        EXPECT_TRUE(game.TermsShown()) << "reading the pages accepts nothing";
        ASSERT_TRUE(platform::PressButtonByName(game.world(), "ButtonAccept"));
        game.run->Step();
        EXPECT_FALSE(game.TermsShown());
        // The accepted flag is read only if the settings controller exists; a missing controller
        // counts as not accepted.
        EXPECT_TRUE(UserSettings::Instance(game.world())
                        ? platform::Prefs().GetBool(UserSettings::kTermsPrivacyAcceptedKey)
                        : false);
    }
    Game later(std::make_unique<platform::SqliteSettingsStore>(file));
    later.ToTheMap();
    EXPECT_FALSE(later.TermsShown()) << "a later start on the same settings";
    EXPECT_EQ(platform::FindButtonByName(later.world(), "ButtonAccept"), nullptr);
}

TEST(SceneFlow, TheTermsPagesAreWebAddresses) {
    for (const std::string& url : {build_settings::TermsUrl(), build_settings::PrivacyUrl()})
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

// One controller that lives for the whole run: which one `Instance` gives, and how many live
// components of its kind the world holds.
struct RunController {
    const char* name;
    // Plain function pointers are enough, because the lambda in Of captures nothing. The result is
    // the base type, so controllers of different classes fit in one list and can be compared by
    // address.
    platform::Component* (*instance)(World&);
    int (*count)(World&);
};

template <class T>
int LiveCount(World& w) {
    int n = 0;
    for (platform::GameObject* root : w.roots()) {
        // A fresh list for each root keeps the components of one root from being counted again
        // with the next.
        std::vector<T*> found;
        root->GetComponentsInChildren<T>(found, true);
        // The bool adds 1 or 0. A copy that gives way may have its root marked for destruction
        // rather than itself, so both marks are looked at.
        for (T* c : found)
            n += !c->IsDestroyPending() && !root->IsDestroyPending();
    }
    return n;
}

template <class T>
RunController Of(const char* name) {
    return {name, [](World& w) -> platform::Component* { return T::Instance(w); }, &LiveCount<T>};
}

const std::vector<RunController>& RunControllers() {
    // The order matters: the test below takes first[0] for UserSettings and first[5] for
    // FirebaseController. A new entry belongs at the end, or those two indexes have to change with
    // it.
    static const std::vector<RunController> all = {
        Of<UserSettings>("UserSettings"),
        Of<GameController>("GameController"),
        Of<LevelManager>("LevelManager"),
        Of<SoundController>("SoundController"),
        Of<BGMusicController>("BGMusicController"),
        Of<FirebaseController>("FirebaseController"),
        Of<IronSourceController>("IronSourceController"),
        Of<AdmobController>("AdmobController"),
    };
    return all;
}

// The list `first` must have one entry for each of RunControllers(), in the same order, since it
// is read by the same index without a check on its size.
void ExpectTheSameControllers(World& w, const std::vector<platform::Component*>& first,
                              const std::string& where) {
    SCOPED_TRACE(where);
    for (std::size_t i = 0; i < RunControllers().size(); ++i) {
        const RunController& c = RunControllers()[i];
        // Both checks are needed: Instance could still give the first controller while a second
        // one lives beside it, and a count of 1 would also fit a replacement.
        EXPECT_EQ(c.instance(w), first[i]) << c.name;
        EXPECT_EQ(c.count(w), 1) << c.name;
    }
}

TEST(SceneFlow, TheRunsControllersAreOnePerWorldFromTheSplashToALevelAndBack) {
    Game game;
    World& w = game.world();
    std::vector<platform::Component*> first;
    for (const RunController& c : RunControllers()) {
        // These addresses, taken during the splash, are what each later stage is compared with.
        first.push_back(c.instance(w));
        ASSERT_NE(first.back(), nullptr) << c.name;
    }
    ExpectTheSameControllers(w, first, "splash");
    game.ToTheMap();
    ExpectTheSameControllers(w, first, "map");
    ASSERT_TRUE(StartLevel(w, 1));
    game.run->Step(2);
    ASSERT_EQ(game.Scene(), "GameScene");
    ExpectTheSameControllers(w, first, "level");
    UIGameScene::Instance(w)->ButtonQuitScreenQuitGame();
    ASSERT_TRUE(game.run->RunUntil([&] { return game.Scene() == "MainMenu"; }, 3));
    game.run->Step(2);
    ExpectTheSameControllers(w, first, "map again");

    // A scene that brings copies of its own: they give way to the ones already there.
    auto persistentRoots = [&w] {
        // Names are gathered in the order the world holds its roots, so the comparison at the end
        // notices an extra root, a lost one and a changed order.
        std::vector<std::string> names;
        for (platform::GameObject* root : w.roots())
            if (root->survivesSceneLoad())
                names.push_back(root->name());
        return names;
    };
    const std::vector<std::string> kept = persistentRoots();
    w.scenes().Register("WithCopies", [](World& world) {
        // Each copy sits on a root object of its own. One that stayed would raise its controller's
        // count to 2, and if its object outlived the scene, "Copies" would turn up among the
        // persistent roots.
        world.CreateObject("Copies")->AddComponent<UserSettings>();
        world.CreateObject("Copies")->AddComponent<FirebaseController>();
        world.CreateObject("Copies")->AddComponent<SoundController>();
    });
    w.scenes().LoadScene("WithCopies");
    game.run->Step(2);
    ExpectTheSameControllers(w, first, "a scene with copies");
    // Asking again for the run's controllers makes no second set that would outlive the map.
    EXPECT_EQ(CreatePersistentControllers(w), first[0]->gameObject());
    EXPECT_EQ(CreateServiceControllers(w), first[5]->gameObject());
    ExpectTheSameControllers(w, first, "asked again");
    w.scenes().LoadScene("MainMenu");
    game.run->Step(2);
    ExpectTheSameControllers(w, first, "the map after it");
    EXPECT_EQ(persistentRoots(), kept) << "nothing piles up across loads";
}

// Two games side by side each keep their own.
TEST(SceneFlow, EachWorldHasControllersOfItsOwn) {
    // Both games are alive at the same time, so a controller kept in one global variable would
    // show up as the same address in both worlds.
    Game a, b;
    a.ToTheMap();
    b.ToTheMap();
    for (const RunController& c : RunControllers()) {
        EXPECT_NE(c.instance(a.world()), c.instance(b.world())) << c.name;
        EXPECT_EQ(c.count(a.world()), 1) << c.name;
    }
}

}  // namespace
}  // namespace bonbrio
