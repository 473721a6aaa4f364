// The headless driver: its virtual clock, injected taps that reach the user-interface and the
// world's colliders the way a player's would, the other inputs, and what it records instead of
// drawing, playing or opening.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/headless/headless_runner.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// Remembers the frame on which its routine woke from each wait.
class Sleeper : public Component {
  public:
    // Filled in step with wokeTime: the same index in both belongs to the same wait.
    std::vector<std::int64_t> wokeAt;
    std::vector<double> wokeTime;
    void Start() override { StartRoutine(_Sleep()); }

  private:
    // The second wait counts from the frame in which the first one ended, not from the start of
    // the routine.
    Routine _Sleep() {
        co_await Seconds(0.5f);
        Note();
        co_await Seconds(1.0f);
        Note();
    }
    void Note() {
        wokeAt.push_back(world().time().frameCount);
        wokeTime.push_back(world().time().time);
    }
};

// A length that is no whole number of frames is rounded up, so 0.01 s still takes one frame, while
// 1.0 / 60 must not spill into a second one. Zero and negative lengths step nothing.
TEST(HeadlessClock, RunForStepsWholeFramesOfOneSixtieth) {
    struct Case {
        double seconds;
        int frames;
    } cases[] = {{0, 0}, {1.0 / 60, 1}, {0.01, 1}, {0.5, 30}, {1.0, 60}, {2.5, 150}, {-1, 0}};
    for (const auto& c : cases) {
        // A new runner per case, so that frame and time count from zero.
        HeadlessRunner run;
        run.RunFor(c.seconds);
        EXPECT_EQ(run.frame(), c.frames) << c.seconds;
        EXPECT_NEAR(run.world().time().time, c.frames / 60.0, 1e-6) << c.seconds;
        // Before any step there has been no frame to measure, so deltaTime is still 0.
        EXPECT_FLOAT_EQ(run.world().time().deltaTime, c.frames ? 1.0f / 60 : 0.0f);
    }
}

TEST(HeadlessClock, RoutinesWakeOnTheExactFrameOfTheirWait) {
    HeadlessRunner run;
    auto* s = run.world().CreateObject("Sleeper")->AddComponent<Sleeper>();
    run.RunFor(3);
    // Started in frame 1, so 0.5 s later is frame 31 and 1 s after that frame 91.
    ASSERT_EQ(s->wokeAt.size(), 2u);
    EXPECT_EQ(s->wokeAt[0], 31);
    EXPECT_EQ(s->wokeAt[1], 91);
    // The frame numbers are compared exactly, the times with a tolerance because they are
    // fractions of sixtieths.
    EXPECT_NEAR(s->wokeTime[0], 31 / 60.0, 1e-6);
    EXPECT_NEAR(s->wokeTime[1], 91 / 60.0, 1e-6);
}

// The second argument is a limit in virtual seconds. The last call gives up after 0.5 s, which is
// 30 frames, so the count goes from 45 to 75.
TEST(HeadlessClock, RunUntilStopsOnTheFirstFrameItHoldsOrGivesUp) {
    HeadlessRunner run;
    EXPECT_TRUE(run.RunUntil([&] { return run.frame() >= 45; }, 10));
    EXPECT_EQ(run.frame(), 45);
    EXPECT_TRUE(run.RunUntil([] { return true; }, 10));  // already true: no step
    EXPECT_EQ(run.frame(), 45);
    EXPECT_FALSE(run.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(run.frame(), 75);
}

TEST(HeadlessClock, TweensAndGameDateFollowTheVirtualClockOnly) {
    HeadlessRunner run;
    GameObject* o = run.world().CreateObject("Mover");
    // Linear easing makes the expected position plain arithmetic: half of the one second gives
    // half of the 10 units.
    Tweens().Move(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    run.RunFor(0.5);
    EXPECT_NEAR(o->position().x, 5, 1e-3);
    // Read after the first run and compared after ten more seconds of frames, which move the frame
    // time but leave the date alone.
    const auto before = run.world().clock().Now().epochSeconds;
    run.RunFor(10);
    EXPECT_EQ(run.world().clock().Now().epochSeconds, before);  // the date moves only when told
    run.clock().Advance(3600);
    EXPECT_EQ(run.world().clock().Now().epochSeconds, before + 3600);
}

// Counts the frames with a press, a release and a back key, and what the pointer hit in the
// world (as the board's input check does: not over the user-interface, then a ray cast).
class Probe : public Component {
  public:
    int downs = 0, ups = 0, backs = 0;
    // Frame of the latest press and release; -1 until there has been one.
    std::int64_t downFrame = -1, upFrame = -1;
    std::string text;
    // One entry per press that was not over the user-interface and had a main camera to convert
    // it: the tag of what was hit, or an empty string for a miss. A press on the button therefore
    // leaves no entry, which is how the tests tell a blocked tap from one that hit nothing.
    std::vector<std::string> hits;
    void Update() override {
        const Input& in = world().input();
        if (in.GetMouseButtonDown()) {
            ++downs;
            downFrame = world().time().frameCount;
            if (!IsPointerOverUI(world()))
                if (Camera* cam = Camera::main(world())) {
                    // The pointer is in screen pixels and the colliders are in world units, so the
                    // position goes through the camera first. The ray cast takes x and y and
                    // leaves the depth out.
                    Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
                    auto hit = Physics2D::RaycastPoint(world(), p.xy());
                    hits.push_back(hit ? hit.tag : "");
                }
        }
        if (in.GetMouseButtonUp()) {
            ++ups;
            upFrame = world().time().frameCount;
        }
        // Adds the bool as 0 or 1, so a key reported in two frames would count twice. The text
        // grows the same way, which lets the tests see repeats.
        backs += in.BackPressed();
        text += in.TextThisFrame();
    }
};

// A camera, a piece with a collider, a canvas with one button.
class HeadlessInput : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    // Options is called while the members are still being built. That works because it reads
    // nothing but the test parameter; it must not use piece, button or probe, which are not set
    // yet.
    HeadlessInput() : run(Options()) {
        World& w = run.world();
        GameObject* cam = w.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 8;

        piece = w.CreateObject("Piece");
        piece->SetTag("Piece");
        piece->SetLocalPosition({2, -3, 0});
        // A unit box around (2, -3) covers x from 1.5 to 2.5 and y from -3.5 to -2.5, the numbers
        // behind the world taps below.
        piece->AddComponent<BoxCollider2D>()->size = {1, 1};

        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = CreateUiObject(w, "Button", canvas);
        b->AddComponent<Image>();
        b->GetComponent<RectTransform>()->SetSize({300, 120});
        b->GetComponent<RectTransform>()->SetAnchoredPosition({0, 600});
        button = b->AddComponent<Button>();
        // The handler holds a pointer to the fixture. The runner that owns the button is a member
        // of it, so the two end together.
        button->SetHandler("ButtonTest", [this] { ++clicks; });

        probe = w.CreateObject("Probe")->AddComponent<Probe>();
        run.Step();  // lay out the canvas, start the components
    }
    HeadlessOptions Options() {
        HeadlessOptions o;
        o.screenWidth = GetParam().first;
        o.screenHeight = GetParam().second;
        return o;
    }
    // The world centre of a canvas element is passed to Tap as it is, as a position in pixels.
    // Reading it on each call makes it follow the screen size of the case.
    Vec2 ButtonCenter() {
        return button->gameObject()->GetComponent<RectTransform>()->worldCenter().xy();
    }

    // Owns the world and with it the objects behind the three raw pointers below, which are valid
    // as long as the runner is.
    HeadlessRunner run;
    GameObject* piece;
    Button* button;
    Probe* probe;
    int clicks = 0;
};

TEST_P(HeadlessInput, ATapPressesInOneFrameAndReleasesInTheNext) {
    // The constructor has already stepped, so the frames are counted from here and not from zero.
    const auto start = run.frame();
    // Tap advances the clock itself, one frame for the press and one for the release, so no Step
    // follows it.
    run.Tap(ButtonCenter());
    EXPECT_EQ(probe->downFrame, start + 1);
    EXPECT_EQ(probe->upFrame, start + 2);
    EXPECT_EQ(run.frame(), start + 2);
}

TEST_P(HeadlessInput, TapsReachTheButtonOnlyWhenOnIt) {
    run.Tap(ButtonCenter());
    EXPECT_EQ(clicks, 1);
    // The distance shrinks with the screen: 200 pixels at a height of 1920, 100 at 960, about 167
    // at 1600. That clears the button, whose upper half is 60 units high in the canvas layout.
    run.Tap(ButtonCenter() + Vec2{0, 200 * run.world().screen().height / 1920.0f});
    EXPECT_EQ(clicks, 1);
    // A button that cannot be pressed still covers the world: the third tap gives neither a click
    // nor an entry in hits. The single entry comes from the second tap.
    button->SetInteractable(false);
    run.Tap(ButtonCenter());
    EXPECT_EQ(clicks, 1);
    // The tap over the button never reaches the world behind it.
    EXPECT_EQ(probe->downs, 3);
    EXPECT_EQ(probe->hits.size(), 1u);
}

// TapWorld goes from world to screen and Probe goes back again, so a hit shows that both
// conversions agree at this screen size.
TEST_P(HeadlessInput, WorldTapsHitTheColliderUnderThem) {
    ASSERT_TRUE(run.TapWorld({2.4f, -2.6f, 0}));  // inside the unit box around (2, -3)
    ASSERT_TRUE(run.TapWorld({2.0f, -1.0f, 0}));  // well above it
    ASSERT_EQ(probe->hits.size(), 2u);
    EXPECT_EQ(probe->hits[0], "Piece");
    EXPECT_EQ(probe->hits[1], "");
    // Moved without a step of its own: the tap that follows already meets the collider at its new
    // place, where the same point missed before.
    piece->SetLocalPosition({2, -1, 0});
    ASSERT_TRUE(run.TapWorld({2.0f, -1.0f, 0}));
    EXPECT_EQ(probe->hits.back(), "Piece");
}

TEST_P(HeadlessInput, BackKeyAndTextArriveInTheNextFrameOnly) {
    run.Back();
    // Two calls before one step are joined in order and arrive as one text.
    run.Text("gum");
    run.Text("drop");
    EXPECT_EQ(probe->backs, 0);
    run.Step();
    EXPECT_EQ(probe->backs, 1);
    EXPECT_EQ(probe->text, "gumdrop");
    // Further frames must not deliver the key or the text again; Probe would add them up.
    run.Step(3);
    EXPECT_EQ(probe->backs, 1);
    EXPECT_EQ(probe->text, "gumdrop");
}

TEST_P(HeadlessInput, DragMovesThePointerAndReleasesAtTheEnd) {
    // With 4 steps the release comes five frames after the press: four frames of movement lie
    // between the two.
    run.Drag({100, 100}, {100, 500}, 4);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->upFrame - probe->downFrame, 5);
    EXPECT_EQ(run.world().input().mousePosition(), (Vec2{100, 500}));
    EXPECT_EQ(clicks, 0);
}

// Two sizes share the ratio 9:16 at different scales, and the third is narrower at 9:20, so both
// pixel scale and shape of the screen vary.
INSTANTIATE_TEST_SUITE_P(Screens, HeadlessInput,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(540, 960),
                                           std::make_pair(720, 1600)),
                         [](const auto& info) {
                             // Names such as 1080x1920 keep to letters and digits, as GoogleTest
                             // requires of parameter names.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(HeadlessOutput, RecordsSoundAndLinksAndDrawsNothingButCanListIt) {
    HeadlessRunner run;
    World& w = run.world();
    GameObject* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    // A path is all the sprite is given, without any image, and it still gets its entry in the
    // draw list.
    sprite->path = "Sprites/Test";
    auto* r = w.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* label = CreateUiObject(w, "Label", canvas)->AddComponent<Text>();
    label->text = "Sweet";

    auto clip = std::make_shared<AudioClip>();
    clip->name = "pop";
    clip->duration = 0.2f;
    auto* source = w.CreateObject("Sound")->AddComponent<AudioSource>();
    // Starts the components before the sound is asked for.
    run.Step();
    source->PlayOneShot(clip);
    EXPECT_TRUE(OpenUrl("https://example.com/candy"));
    run.Step();

    ASSERT_NE(run.audio(), nullptr);
    EXPECT_EQ(run.audio()->Of(AudioRequestKind::OneShot, "pop").size(), 1u);
    EXPECT_EQ(run.openedUrls(), (std::vector<std::string>{"https://example.com/candy"}));

    DrawList list = run.BuildDrawList();
    // The camera, the bare canvas and the sound source add no command, which leaves the sprite and
    // the label.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Sprite);  // the world under the canvas
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.commands[1].text, "Sweet");
}

TEST(HeadlessOutput, TheSystemLinkHandlerIsBackAfterTheRun) {
    std::vector<std::string> outside;
    UrlHandler mine = [&](const std::string& u) {
        outside.push_back(u);
        return true;
    };
    // The old handler is kept to be put back at the end. This one refers to the local vector and
    // must not stay installed after the test returns.
    UrlHandler before = SetUrlHandler(mine);
    {
        HeadlessRunner run;
        OpenUrl("https://example.com/a");
    }
    OpenUrl("https://example.com/b");
    // The first link is missing here because the run took it for itself.
    EXPECT_EQ(outside, (std::vector<std::string>{"https://example.com/b"}));
    SetUrlHandler(before);
}

// Each run's links and background requests stay with its own world, whichever run ends first.
TEST(HeadlessOutput, TwoRunsKeepTheirOwnHandlersWhicheverEndsFirst) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "first ends first" : "second ends first");
        std::vector<std::string> outside;
        const UrlHandler before = SetUrlHandler([&](const std::string& u) {
            outside.push_back(u);
            return true;
        });
        auto first = std::make_unique<HeadlessRunner>();
        auto second = std::make_unique<HeadlessRunner>();
        // References to the owning pointers, not copies, so that reset really ends the chosen run.
        // The second run was built last, so ending the first one takes out the handlers that are
        // not on top.
        std::unique_ptr<HeadlessRunner>& ended = firstEndsFirst ? first : second;
        std::unique_ptr<HeadlessRunner>& left = firstEndsFirst ? second : first;
        ended.reset();
        {
            // OpenUrl and MoveAppToBackground take no world, so the scope names the one they
            // belong to. The braces close it before that world is destroyed.
            WorldScope scope(left->world());
            EXPECT_TRUE(OpenUrl("https://example.com/left"));
            EXPECT_TRUE(MoveAppToBackground());
        }
        EXPECT_EQ(left->openedUrls(), (std::vector<std::string>{"https://example.com/left"}));
        EXPECT_EQ(left->backgroundRequests(), 1);
        left.reset();
        OpenUrl("https://example.com/after");
        EXPECT_EQ(outside, (std::vector<std::string>{"https://example.com/after"}))
            << "no run's link went outside, and the thread's handler is back";
        // Needed in each round, because the handler refers to a vector that ends with the loop
        // body.
        SetUrlHandler(before);
    }
}

TEST(HeadlessOutput, GoingToTheBackgroundIsCountedAndEndsWithTheRun) {
    {
        HeadlessRunner run;
        run.Step();
        EXPECT_EQ(run.backgroundRequests(), 0);
        EXPECT_TRUE(MoveAppToBackground());
        EXPECT_TRUE(MoveAppToBackground());
        EXPECT_EQ(run.backgroundRequests(), 2);
        EXPECT_FALSE(run.world().applicationPaused()) << "the run stays in the foreground";
    }
    // Capturing begins after the run has ended, so the single line comes from the refused request
    // below.
    LogCapture log;
    EXPECT_FALSE(MoveAppToBackground()) << "no backend: nothing to send back";
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace platform
