// The splash's hand-over to the map, the terms screen's one-time acceptance, and the map's
// decorations: birds on their flights, characters that twitch now and then, turning mills.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/core/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/decorations.h"
#include "presentation/splash_script.h"
#include "presentation/terms_screen_script.h"
#include "support/temp_dir.h"

namespace bonbrio {
namespace {

using platform::HeadlessRunner;

// One frame of the runner, used below as the tolerance for times that can be observed just once a
// frame.
constexpr double kFrame = HeadlessRunner::kFrameSeconds;

double Now(HeadlessRunner& run) {
    return run.world().time().time;
}

// -- splash -------------------------------------------------------------------------------------

TEST(Splash, LoadsTheMapAfterOneSecondWithRoomForTheMapsTweens) {
    // Closes in on the hand-over from both sides: at 0.95 s the splash must still be active, and
    // the map must follow at 1 s, give or take two frames. The map's builder just counts its
    // calls, so the three extra seconds at the end would show a second load.
    HeadlessRunner run;
    platform::World& w = run.world();
    int mapBuilds = 0;
    w.scenes().Register("MainMenu", [&](platform::World&) { ++mapBuilds; });
    w.scenes().Register("Splash", [](platform::World& world) {
        platform::GameObject* bar = platform::CreateUiObject(world, "Fill", nullptr);
        auto* fill = bar->AddComponent<platform::Image>();
        auto* splash = world.CreateObject("Splash")->AddComponent<SplashScript>();
        splash->loadingBarFill = platform::Ref<platform::Image>(fill);
    });
    w.scenes().LoadScene("Splash");
    run.Step();
    // Taken after the first frame, once the splash scene exists, so the wait is measured from
    // there and not from the load request.
    const double start = Now(run);
    platform::Image* fill = w.Find("Fill")->GetComponent<platform::Image>();

    run.RunFor(0.5);
    EXPECT_EQ(platform::TweenManager::Of(w).Capacity(), SplashScript::kTweenCapacity);
    // Pins the number itself; the line above would still pass if the constant were changed.
    EXPECT_EQ(SplashScript::kTweenCapacity, 800);
    EXPECT_NEAR(fill->fillAmount, 0.5, 0.05) << "the bar fills over the wait";
    EXPECT_EQ(fill->type, platform::Image::Type::Filled);

    ASSERT_TRUE(run.RunUntil([&] { return Now(run) - start >= 0.95; }, 2));
    EXPECT_EQ(w.scenes().activeSceneName(), "Splash");
    EXPECT_EQ(mapBuilds, 0);
    ASSERT_TRUE(run.RunUntil([&] { return w.scenes().activeSceneName() == "MainMenu"; }, 1));
    EXPECT_NEAR(Now(run) - start, 1.0, 2 * kFrame);
    run.RunFor(3);
    EXPECT_EQ(mapBuilds, 1) << "the splash hands over once";
}

// -- terms screen -------------------------------------------------------------------------------

// A world on a settings file that outlives it, with the terms screen as its first scene.
struct TermsWorld {
    // The scene builder captures this, so a TermsWorld must stay where it was built. The builder
    // runs on each load of "MainMenu" and points screen and script at the new objects; pointers
    // kept from before a reload must not be used. The closing Step() lets the load finish before a
    // test reads them.
    explicit TermsWorld(const std::string& file) {
        platform::HeadlessOptions o;
        o.store = std::make_unique<platform::SqliteSettingsStore>(file);
        run = std::make_unique<HeadlessRunner>(std::move(o));
        run->world().scenes().Register("MainMenu", [this](platform::World& world) {
            platform::GameObject* o = world.CreateObject("TermsScreen");
            script = o->AddComponent<TermsScreenScript>();
            script->termsUrl = "https://pages.example/terms";
            script->privacyUrl = "https://pages.example/privacy";
            screen = o;
        });
        run->world().scenes().LoadScene("MainMenu");
        run->Step();
    }
    // Reads the object's own active flag, so a hidden screen is one that was switched off and
    // still exists.
    bool Shown() const { return screen->activeSelf(); }

    std::unique_ptr<HeadlessRunner> run;
    platform::GameObject* screen = nullptr;
    TermsScreenScript* script = nullptr;
};

TEST(TermsScreen, ShowsUntilAcceptedAndNeverAgainOnTheSameStore) {
    // Declared before both worlds and so destroyed after them, which keeps the directory object
    // alive while either store is in use.
    TempDir dir;
    const std::string file = dir.File("settings.db");
    {
        // The inner block destroys this world, and its store with it, before the second one opens
        // the same file. What the second start knows must therefore have come from the file.
        TermsWorld first(file);
        EXPECT_TRUE(first.Shown()) << "a first start asks";
        first.run->world().scenes().LoadScene("MainMenu");
        first.run->Step();
        EXPECT_TRUE(first.Shown()) << "not accepted yet: the map asks again";
        first.script->ButtonAccept();
        first.run->Step();
        EXPECT_FALSE(first.Shown());
        first.run->world().scenes().LoadScene("MainMenu");
        first.run->Step();
        EXPECT_FALSE(first.Shown()) << "the map reloaded";
    }
    TermsWorld later(file);
    EXPECT_FALSE(later.Shown()) << "a later start on the same store";
    EXPECT_TRUE(later.run->openedUrls().empty());
}

TEST(TermsScreen, LinksOpenTheirPagesAndTheScreenStays) {
    TempDir dir;
    TermsWorld game(dir.File("settings.db"));
    game.script->ButtonTerms();
    game.script->ButtonPrivacy();
    game.run->Step();
    EXPECT_EQ(game.run->openedUrls(), (std::vector<std::string>{"https://pages.example/terms",
                                                                "https://pages.example/privacy"}));
    EXPECT_TRUE(game.Shown());
    // Opening the pages must not count as accepting them. The default is false, so a missing key
    // passes as well as a stored false.
    EXPECT_FALSE(platform::Prefs().GetBool(kTermsPrivacyAcceptedKey, false));
}

TEST(TermsScreen, OnlyWebPagesAreOpened) {
    TempDir dir;
    TermsWorld game(dir.File("settings.db"));
    // Plain http is refused as well, and so is the last entry, an https address with a space in
    // front. One world serves the whole list, so an address that was opened would fail the later
    // rounds too.
    for (const char* address :
         {"", "http://pages.example/terms", "mailto:someone@example.com", "market://details?id=x",
          "file:///etc/passwd", "javascript:alert(1)", " https://pages.example/terms"}) {
        SCOPED_TRACE(address);
        game.script->termsUrl = address;
        game.script->ButtonTerms();
        EXPECT_TRUE(game.run->openedUrls().empty());
        EXPECT_TRUE(game.Shown());
    }
}

// -- birds --------------------------------------------------------------------------------------

struct BirdTrack {
    std::vector<double> flightStarts;  // seconds after the bird started
    // Start beyond any real height, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    // Start true and are cleared by the first frame that faces the wrong way, so they also stay
    // true if no such frame was sampled.
    bool facedForwardOut = true, facedBackHome = true;
};

// Runs a bird for `seconds` and notes when it leaves its start end point, the heights it flies
// at and which way it faces.
BirdTrack Follow(HeadlessRunner& run, BirdMovement* bird, double seconds) {
    BirdTrack t;
    run.Step();  // the bird starts
    // The bird started during the frame just run, so time zero is put back to the beginning of
    // that frame. The first flight is entered by hand below because the loop recognises a flight
    // by the rest before it.
    const double start = Now(run) - kFrame;
    platform::GameObject* o = bird->gameObject();
    float lastX = o->position().x;
    bool resting = false;
    t.flightStarts.push_back(0);
    while (Now(run) - start < seconds) {
        run.Step();
        const platform::Vec3 p = o->position();
        const bool moved = p.x != lastX;
        if (resting && moved)
            t.flightStarts.push_back(Now(run) - kFrame - start);
        // Standing still counts as rest just at the home end; a pause at the far end must not look
        // like a new flight. Despite their names, startYPos and nextYPos are compared with x here.
        resting = !moved && p.x == bird->startYPos;
        if (moved && p.x != bird->nextYPos) {  // at the far end it turns in the frame it arrives
            t.lowest = std::min(t.lowest, p.y);
            t.highest = std::max(t.highest, p.y);
            // The bird flies outward when this frame brought it closer to the far end. Outward
            // frames must be unmirrored and homeward ones mirrored; the &= below clears the
            // matching flag otherwise.
            const bool outward = std::abs(p.x - bird->nextYPos) < std::abs(lastX - bird->nextYPos);
            const bool mirrored = o->localScale().x < 0;
            (outward ? t.facedForwardOut : t.facedBackHome) &= outward ? !mirrored : mirrored;
        }
        lastX = p.x;
    }
    return t;
}

TEST(Birds, AFlightStartsEveryRoundTripPlusTheRest) {
    struct Case {
        bool blue;
        // The ends lie 100 px outside the 1080 px wide screen, at -100 and 1180, and isBlue
        // decides which one is home.
        float startX, farX;
    } cases[] = {{true, -100, 1180}, {false, 1180, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blue ? "blue" : "pink");
        platform::HeadlessOptions options;
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        HeadlessRunner run(std::move(options));
        auto* bird = run.world().CreateObject("Bird")->AddComponent<BirdMovement>();
        bird->isBlue = c.blue;
        bird->roundTripTime = 10;
        bird->restSeconds = 4;
        // One cycle is 10 + 4 = 14 s, so 45 s hold the starts at 0, 14, 28 and 42; the next would
        // be at 56.
        const BirdTrack t = Follow(run, bird, 45);
        EXPECT_EQ(bird->startYPos, c.startX);
        EXPECT_EQ(bird->nextYPos, c.farX);
        ASSERT_EQ(t.flightStarts.size(), 4u);
        for (std::size_t i = 0; i < t.flightStarts.size(); ++i)
            EXPECT_NEAR(t.flightStarts[i], 14.0 * static_cast<double>(i), 2 * kFrame) << i;
        EXPECT_GE(t.lowest, 200);
        EXPECT_LE(t.highest, 1920 - 200);
        // A bird that kept one height would leave lowest and highest equal, so a spread of over
        // 100 px shows that the height changes.
        EXPECT_LT(t.lowest + 100, t.highest) << "heights are drawn anew";
        EXPECT_TRUE(t.facedForwardOut);
        EXPECT_TRUE(t.facedBackHome) << "turned about for the way back";
    }
}

TEST(Birds, ReachTheFarSideHalfwayAndRestAtHome) {
    HeadlessRunner run;
    auto* bird = run.world().CreateObject("Bird")->AddComponent<BirdMovement>();
    bird->isBlue = true;
    bird->restSeconds = 4;
    // Half a frame of slack keeps rounding in the summed clock from stopping the run one frame
    // after the turn. The round trip is left at its default, which this test needs to be 10 s.
    ASSERT_TRUE(run.RunUntil([&] { return Now(run) >= 5 - kFrame / 2; }, 6));
    EXPECT_NEAR(bird->gameObject()->position().x, 1180, 1e-3);
    run.RunFor(6);  // 11 s: home, resting
    EXPECT_FLOAT_EQ(bird->gameObject()->position().x, -100);
}

TEST(Birds, TheRestIsDrawnOnceBetweenThreeAndFiveSeconds) {
    std::set<float> rests;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        platform::HeadlessOptions options;
        options.seed = seed;
        HeadlessRunner run(std::move(options));
        auto* bird = run.world().CreateObject("Bird")->AddComponent<BirdMovement>();
        // With a rest of 3 to 5 s a cycle lasts 13 to 15 s. The fourth flight starts at 45 s at
        // the latest and the fifth at 52 s at the earliest, so 46.5 s hold exactly four for any
        // rest.
        const BirdTrack t = Follow(run, bird, 3 * 15.5);
        // The test left restSeconds unset, so the bird must have filled it in. Stopping here if it
        // did not keeps the next line from reading an empty optional.
        ASSERT_TRUE(bird->restSeconds);
        const float rest = *bird->restSeconds;
        EXPECT_GE(rest, 3);
        EXPECT_LE(rest, 5);
        ASSERT_EQ(t.flightStarts.size(), 4u);
        for (std::size_t i = 1; i < t.flightStarts.size(); ++i)
            EXPECT_NEAR(t.flightStarts[i] - t.flightStarts[i - 1], 10 + rest, 2 * kFrame);
        rests.insert(rest);
    }
    // Asks for two different rests among the four seeds, not for four.
    EXPECT_GT(rests.size(), 1u) << "each bird draws its own";
}

TEST(Birds, AScreenTooShortForTheMarginsKeepsThemInTheMiddle) {
    platform::HeadlessOptions options;
    options.screenWidth = 400;
    options.screenHeight = 300;
    HeadlessRunner run(std::move(options));
    auto* bird = run.world().CreateObject("Bird")->AddComponent<BirdMovement>();
    bird->restSeconds = 3;
    // Margins of 200 would give a range from 200 up to 300 - 200 = 100, which is upside down. The
    // expected height is the middle, 300 / 2 = 150.
    const BirdTrack t = Follow(run, bird, 12);
    EXPECT_FLOAT_EQ(t.lowest, 150);
    EXPECT_FLOAT_EQ(t.highest, 150);
}

// -- characters ---------------------------------------------------------------------------------

// A character with a looping idle on track 0 and the twitch it plays now and then.
AnimRandomPlay* Character(platform::World& w, const std::string& name,
                          const std::string& animation = "animation") {
    platform::GameObject* o = w.CreateObject(name);
    auto* player = o->AddComponent<platform::AnimationPlayer>();
    player->AddClip(platform::AnimationClip("idle", 2, true));
    platform::AnimationClip twitch(animation, 0.5f);
    twitch.Rotation("", {{0, 0}, {0.25f, 10}, {0.5f, 0}});
    player->AddClip(std::move(twitch));
    player->SetAnimation(0, "idle", true);
    auto* random = o->AddComponent<AnimRandomPlay>();
    // Must equal the name of the clip added above, since the component finds its twitch by name.
    random->animationName = animation;
    return random;
}

// When the character's twitch started, over `seconds`.
std::vector<double> Twitches(HeadlessRunner& run, const AnimRandomPlay* c, double seconds) {
    auto* player = c->gameObject()->GetComponent<platform::AnimationPlayer>();
    std::vector<double> starts;
    const double start = Now(run);
    platform::TrackEntryHandle last = player->GetCurrent(0);
    while (Now(run) - start < seconds) {
        run.Step();
        platform::TrackEntryHandle now = player->GetCurrent(0);
        // Entries are compared as well as names: when one twitch follows another the name stays
        // the same, but each play brings a new entry.
        if (now && now != last && now->animationName() == c->animationName)
            starts.push_back(Now(run) - start);
        last = now;
    }
    return starts;
}

TEST(Characters, TwitchFirstThreeToTenSecondsAfterStartAndAgainAndAgain) {
    std::set<long> firsts;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        platform::HeadlessOptions options;
        options.seed = seed;
        HeadlessRunner run(std::move(options));
        AnimRandomPlay* c = Character(run.world(), "Bear", "wave");
        const std::vector<double> starts = Twitches(run, c, 60);
        // Gaps of at most 10 s put the fifth twitch at about 50 s, well inside the 60 s.
        ASSERT_GE(starts.size(), 5u) << "plays again and again";
        EXPECT_GE(starts[0], 3 - 2 * kFrame);
        EXPECT_LE(starts[0], 10 + 2 * kFrame);
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GE(starts[i] - starts[i - 1], 3 - 2 * kFrame);
            EXPECT_LE(starts[i] - starts[i - 1], 10 + 2 * kFrame);
        }
        // Rounded to whole frames, so two seeds count as different just when their first twitches
        // are at least a frame apart.
        firsts.insert(std::lround(starts[0] * 60));
        auto* player = c->gameObject()->GetComponent<platform::AnimationPlayer>();
        run.RunFor(0.1);
        // An empty track passes too, since the twitch may have ended by now; what must not be
        // there is a looping entry.
        EXPECT_FALSE(player->GetCurrent(0) && player->GetCurrent(0)->loop)
            << "the twitch replaced the idle and plays once";
    }
    EXPECT_GT(firsts.size(), 1u);
}

TEST(Characters, BesideEachOtherTheyTwitchAtUnrelatedMoments) {
    HeadlessRunner run;
    AnimRandomPlay* a = Character(run.world(), "Bear");
    AnimRandomPlay* b = Character(run.world(), "Cupcake");
    run.Step();
    std::vector<double> ta, tb;
    auto* pa = a->gameObject()->GetComponent<platform::AnimationPlayer>();
    auto* pb = b->gameObject()->GetComponent<platform::AnimationPlayer>();
    platform::TrackEntryHandle la = pa->GetCurrent(0), lb = pb->GetCurrent(0);
    // 30 s is three times the longest wait, so both characters must have twitched by the end. They
    // share one world and one seed, so equal lists would mean that they move in step.
    for (int i = 0; i < 60 * 30; ++i) {
        run.Step();
        if (pa->GetCurrent(0) != la && pa->CurrentAnimationName() == "animation")
            ta.push_back(Now(run));
        if (pb->GetCurrent(0) != lb && pb->CurrentAnimationName() == "animation")
            tb.push_back(Now(run));
        la = pa->GetCurrent(0);
        lb = pb->GetCurrent(0);
    }
    ASSERT_FALSE(ta.empty());
    ASSERT_FALSE(tb.empty());
    EXPECT_NE(ta, tb);
}

TEST(Characters, WithoutAnAnimationPlayerNothingHappens) {
    HeadlessRunner run;
    platform::GameObject* o = run.world().CreateObject("Plain");
    o->AddComponent<AnimRandomPlay>();
    // Well past the longest wait of 10 s, so the moment to twitch comes while there is no player
    // to use.
    run.RunFor(30);
    EXPECT_EQ(o->GetComponent<platform::AnimationPlayer>(), nullptr);
    EXPECT_FALSE(o->IsDestroyPending());
}

// -- mills --------------------------------------------------------------------------------------

TEST(Mills, TurnClockwiseByOneAndAHalfDegreesEveryFrame) {
    // Each frame subtracts 1.5 degrees whatever the start: 30 - 10 * 1.5 = 15. The last case
    // expects -360 and not 0, so the angle must not be wrapped after a full turn.
    struct Case {
        float from;
        int frames;
        float to;
    } cases[] = {{0, 1, -1.5f}, {0, 60, -90}, {30, 10, 15}, {0, 240, -360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        HeadlessRunner run;
        platform::GameObject* sails = run.world().CreateObject("Sails");
        sails->SetLocalRotation(c.from);
        sails->AddComponent<MillRotate>();
        run.Step(c.frames);  // it starts, and turns, in the first
        EXPECT_NEAR(sails->localRotation(), c.to, 1e-3);
    }
}

}  // namespace
}  // namespace bonbrio
