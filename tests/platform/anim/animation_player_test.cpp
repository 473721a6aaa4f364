/*
 * Drives an AnimationPlayer through hand-sized world steps and checks the pose, the current clip
 * and the order of events after them. Most tests share a fixture whose clips move only x, so one
 * number tells which clip is in control and how far it has got. Playing or queueing a clip returns
 * an entry handle that carries its time, mix and callbacks; the pose and the events are then read
 * after World::Step. The last test needs no world and covers reading clips from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animation_player.h"
#include "platform/anim/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

using namespace platform;

namespace {

// Holds x at one value for the whole clip.
AnimationClip HoldX(const std::string& name, float duration, float x) {
    // The empty path addresses the player's own object. Two equal keys keep x constant, so a
    // reading of X() depends on which clip plays and not on its time.
    AnimationClip c(name, duration);
    c.Position("", {{0, {x, 0, 0}}, {duration, {x, 0, 0}}});
    return c;
}

// A world with one animated object and four clips: slide runs x from 0 to 10 in one second, while
// a, b and c hold it at 1, 2 and 3 for half a second. The members initialise in order, each from
// the one before it, so world, obj and player must stay in this sequence.
struct PlayerTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("hero");
    AnimationPlayer* player = obj->AddComponent<AnimationPlayer>();
    std::vector<std::string> events;

    PlayerTest() {
        AnimationClip slide("slide", 1);
        slide.Position("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
        player->AddClip(slide);
        player->AddClip(HoldX("a", 0.5f, 1));
        player->AddClip(HoldX("b", 0.5f, 2));
        player->AddClip(HoldX("c", 0.5f, 3));
    }
    float X() const { return obj->localPosition().x; }
    // Records the entry's events as "start a", "complete a", "end a".
    TrackEntryHandle Watch(TrackEntryHandle e) {
        // A refused animation gives a null handle, which is passed back untouched so that calls
        // can be nested.
        if (!e)
            return e;
        e->onStart = [this](TrackEntry& t) { events.push_back("start " + t.animationName()); };
        e->onComplete = [this](TrackEntry& t) {
            events.push_back("complete " + t.animationName());
        };
        e->onEnd = [this](TrackEntry& t) { events.push_back("end " + t.animationName()); };
        return e;
    }
};

// A loop wraps its time, so 1.25 s into the one-second slide reads like 0.25 s, x = 2.5. Without
// looping, 1.5 s is held at the end, x = 10, and the finished clip stays current on its track.
TEST_F(PlayerTest, SamplesKeysAndWrapsALoop) {
    player->SetAnimation(0, "slide", true);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    world.Step(1.0f);
    EXPECT_NEAR(X(), 2.5f, 1e-4) << "1.25 s into a 1 s loop";
    EXPECT_EQ(player->CurrentAnimationName(0), "slide");

    player->SetAnimation(0, "slide", false);
    world.Step(0.5f);
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(X(), 10) << "a finished animation holds its last frame";
    EXPECT_EQ(player->CurrentAnimationName(0), "slide");
    EXPECT_TRUE(player->GetCurrent(0)->IsComplete());
}

// The curve on a key shapes the stretch from that key to the next one, so the first half here is
// stepped and the second half smooth.
TEST_F(PlayerTest, KeyCurvesShapeTheSegments) {
    AnimationClip curves("curves", 1);
    curves.Position(
        "",
        {{0, {0, 0, 0}, KeyCurve::Stepped}, {0.5f, {4, 0, 0}, KeyCurve::Smooth}, {1, {8, 0, 0}}});
    player->AddClip(curves);
    player->SetAnimation(0, "curves", false);
    world.Step(0.45f);
    EXPECT_FLOAT_EQ(X(), 0) << "stepped holds until the next key";
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(X(), 4);
    // The time is now 0.625 s, and 0.125 of a segment 0.5 long is t = 0.25. The smooth part covers
    // 4 to 8, which gives x = 4.625.
    world.Step(0.125f);  // a quarter into the smooth segment: 3t^2 - 2t^3 = 0.15625
    EXPECT_NEAR(X(), 4 + 4 * 0.15625f, 1e-4);
}

// A delay of 0 behind a clip that does not loop means starting when that clip completes: a runs to
// 0.5 s, b to 1.0 s, then c. The handlers are attached after the calls return and still hear the
// starts, so a start is not reported from inside SetAnimation.
TEST_F(PlayerTest, QueuedAnimationsFollowInOrderWithTheirEvents) {
    Watch(player->SetAnimation(0, "a", false));
    Watch(player->AddAnimation(0, "b", false, 0));
    Watch(player->AddAnimation(0, "c", true, 0));
    EXPECT_EQ(player->CurrentAnimationName(0), "a");
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start a"}));

    world.Step(0.35f);  // 0.6 s: b began at 0.5 s
    EXPECT_EQ(player->CurrentAnimationName(0), "b");
    // The 0.1 s by which the step overshoots the end of a is carried into b, so queued clips do
    // not drift with the step size.
    EXPECT_NEAR(player->GetCurrent(0)->trackTime(), 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(X(), 2);
    world.Step(0.5f);  // 1.1 s: c
    EXPECT_EQ(player->CurrentAnimationName(0), "c");
    EXPECT_FLOAT_EQ(X(), 3);
    // c began at 1.0 s and is now 1.1 s in. One large step crosses its ends at 0.5 and 1.0, and
    // both passes are reported.
    world.Step(1.0f);  // 2.1 s: c looped twice
    // The one that ends leaves its track at the step after the next one started.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start a", "complete a", "start b", "end a", "complete b",
                                        "start c", "end b", "complete c", "complete c"}));
}

TEST_F(PlayerTest, QueueDelays) {
    // Behind a loop: when the pass under way ends.
    player->SetAnimation(0, "a", true);
    // The second pass of a is under way and ends at 1.0 s, which is when b may start.
    world.Step(0.6f);
    player->AddAnimation(0, "b", false, 0);
    world.Step(0.35f);  // 0.95 s
    EXPECT_EQ(player->CurrentAnimationName(0), "a");
    world.Step(0.1f);  // 1.05 s
    EXPECT_EQ(player->CurrentAnimationName(0), "b");

    // A positive delay counts from the start of the entry before.
    player->SetAnimation(0, "slide", false);
    // c is due at 0.3 s although slide lasts a whole second, so a positive delay cuts the entry
    // before it short.
    player->AddAnimation(0, "c", false, 0.3f);
    world.Step(0.25f);
    EXPECT_EQ(player->CurrentAnimationName(0), "slide");
    world.Step(0.1f);
    EXPECT_EQ(player->CurrentAnimationName(0), "c");

    // On an empty track it waits, leaving the pose alone until it starts.
    obj->SetLocalPosition({7, 0, 0});
    player->ClearTrack(0);
    auto e = Watch(player->AddAnimation(0, "b", false, 1));
    // A waiting entry already counts as current before it has started, so the name alone does not
    // tell that a clip is playing.
    EXPECT_EQ(player->CurrentAnimationName(0), "b");
    world.Step(0.9f);
    EXPECT_FALSE(e->started());
    EXPECT_FLOAT_EQ(X(), 7);
    // At 1.1 s the one-second delay has passed and 0.1 s of it belongs to the clip.
    world.Step(0.2f);
    EXPECT_TRUE(e->started());
    EXPECT_NEAR(e->trackTime(), 0.1f, 1e-5);
    EXPECT_FLOAT_EQ(X(), 2);
}

// Fades from glow to b, which has no opacity timeline, so the sprite's alpha must return to its
// setup value of 1 while x goes from 0 to 2.
TEST_F(PlayerTest, MixCrossFadesBetweenTheTwoAnimations) {
    AnimationClip glow("glow", 1, true);
    glow.Position("", {{0, {0, 0, 0}}});
    glow.Opacity("", {{0, 0.2f}});
    player->AddClip(glow);
    auto* sprite = obj->AddComponent<SpriteRenderer>();  // opacity lives in its colour
    player->SetMix("glow", "b", 0.4f);

    player->SetAnimation(0, "glow", true);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
    // glow has already started, so only its later events can be recorded. It plays for 0.6 s of
    // its one-second loop in this test, which is why no completion shows up either.
    auto from = Watch(player->GetCurrent(0));
    auto to = player->SetAnimation(0, "b", false);
    EXPECT_FLOAT_EQ(to->mixDuration, 0.4f);
    // Half of the 0.4 s mix has passed: x is halfway between 0 and 2, and alpha halfway between
    // 0.2 and 1, which is 0.6.
    world.Step(0.2f);
    EXPECT_NEAR(X(), 1, 1e-5) << "halfway from 0 to 2";
    EXPECT_NEAR(sprite->color.a, 0.6f, 1e-5) << "halfway back to the setup opacity";
    EXPECT_TRUE(events.empty()) << "the old one plays on while it fades";
    world.Step(0.2f);
    EXPECT_NEAR(X(), 2, 1e-5);
    EXPECT_NEAR(sprite->color.a, 1, 1e-5);
    // The faded-out entry is let go by the step after the mix is full, as with the entries of a
    // queue.
    world.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"end glow"}));
    EXPECT_TRUE(from->ended());

    // Without a pair entry the default mix applies; the pair is one way only.
    EXPECT_FLOAT_EQ(player->GetMix("b", "glow"), 0);
    player->defaultMix = 0.25f;
    // b to a has no pair of its own, so the entry takes the default set just above.
    EXPECT_FLOAT_EQ(player->SetAnimation(0, "a", false)->mixDuration, 0.25f);
}

// A mix pulls the start of a queued clip forward by its own length, so that the fade finishes with
// the clip before: 1.0 - 0.4 = 0.6 s.
TEST_F(PlayerTest, QueuedMixEndsWithThePreviousAnimation) {
    player->SetMix("slide", "c", 0.4f);
    player->SetAnimation(0, "slide", false);
    player->AddAnimation(0, "c", false, 0);
    world.Step(0.5f);
    EXPECT_EQ(player->CurrentAnimationName(0), "slide");
    world.Step(0.3f);  // 0.8 s: c began at 0.6, half-way faded in
    EXPECT_EQ(player->CurrentAnimationName(0), "c");
    // At 0.8 s slide has reached 8 and c holds 3; at half weight each, x is 5.5.
    EXPECT_NEAR(X(), (8 + 3) / 2.0f, 1e-4);
    world.Step(0.2f);
    EXPECT_NEAR(X(), 3, 1e-4);
}

// The listener belongs to the player and goes on hearing later animations until it is removed,
// while onComplete belongs to a single entry. Both must report the same passes.
TEST_F(PlayerTest, CompletionFiresOncePerLoopPassAndOnceAtTheEnd) {
    std::vector<std::string> heard;
    const int id =
        player->AddCompleteListener([&](TrackEntry& e) { heard.push_back(e.animationName()); });
    auto loop = player->SetAnimation(0, "a", true);
    int passes = 0;
    loop->onComplete = [&](TrackEntry&) { ++passes; };
    for (int i = 0; i < 120; ++i)  // two seconds at 60 fps
        world.Step(1.0f / 60);
    // Two seconds over a clip of 0.5 s make 4 passes, however many small steps they are cut into.
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(heard.size(), 4u);

    heard.clear();
    player->SetAnimation(0, "slide", false);
    // Three seconds over a one-second clip: holding the last frame must not report the end again.
    for (int i = 0; i < 180; ++i)
        world.Step(1.0f / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"slide"}));

    player->RemoveCompleteListener(id);
    player->SetAnimation(0, "a", false);
    world.Step(1);
    // a completes during this step, but the listener is gone, so the count stays at the one entry
    // from slide.
    EXPECT_EQ(heard.size(), 1u);
}

// Callbacks run in the middle of the player's update, so it must cope with its track being
// replaced, or its own object destroyed, before the callback returns.
TEST_F(PlayerTest, HandlersMayPlayOnOrDestroy) {
    // The character's "sad then idle": on completion play the idle loop.
    auto sad = player->SetAnimation(0, "a", false);
    sad->onComplete = [this](TrackEntry&) { player->SetAnimation(0, "c", true); };
    world.Step(0.6f);
    EXPECT_EQ(player->CurrentAnimationName(0), "c");
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(X(), 3);

    // Turns false once the object is destroyed. After that step obj and player dangle, so the test
    // may touch only the reference and the world.
    Ref<GameObject> ref(obj);
    auto last = player->SetAnimation(0, "b", false);
    last->onComplete = [this](TrackEntry&) { world.Destroy(obj); };
    last->onEnd = [this](TrackEntry&) { events.push_back("end"); };
    world.Step(0.6f);
    EXPECT_FALSE(ref);
    // One more step shows that the world runs on without the destroyed player.
    world.Step(0.1f);
}

// The player's scale multiplies the world's: 0.25 s at scale 2 puts slide at 0.5 s, x = 5.
TEST_F(PlayerTest, TimeScalesAndHigherTracksOverride) {
    player->timeScale = 2;
    player->SetAnimation(0, "slide", true);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 5);
    world.SetTimeScale(0);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 5) << "stopped game time stops animations";
    world.SetTimeScale(1);
    player->timeScale = 1;

    player->SetAnimation(1, "c", true);
    // Both tracks advance, track 0 to 0.6 s, but track 1 writes the same property and wins, so x
    // is 3.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(X(), 3);
    player->ClearTrack(1);
    EXPECT_EQ(player->CurrentAnimationName(1), "");
    // Track 0 kept its time while it was covered and is now at 0.7 s, x = 7.
    world.Step(0.1f);
    EXPECT_NEAR(X(), 7, 1e-4) << "track 0 shows again";

    // A disabled player stands still.
    player->SetEnabled(false);
    world.Step(0.1f);
    EXPECT_NEAR(X(), 7, 1e-4);
}

// Timelines reach descendants by a path relative to the player's object. The clip also names a
// child that does not exist, and its other timelines must play regardless.
TEST_F(PlayerTest, ChildrenByPathSpritesAndSetupPose) {
    GameObject* face = world.CreateObject("Face", world.CreateObject("Head", obj));
    face->SetLocalScale({2, 2, 1});
    auto* renderer = face->AddComponent<SpriteRenderer>();
    auto original = std::make_shared<Sprite>();
    renderer->sprite = original;
    std::vector<std::string> asked;
    // Records each path it is asked for and refuses one of them, so the test sees both how often
    // pictures are looked up and what a failed lookup does.
    player->SetSpriteResolver([&](const std::string& path) -> SpriteHandle {
        asked.push_back(path);
        auto s = std::make_shared<Sprite>();
        s->path = path;
        return path == "Sprites/none" ? nullptr : s;
    });
    AnimationClip wink("wink", 1);
    wink.Scale("Head/Face", {{0, {1, 1, 1}}, {1, {3, 3, 1}}})
        .Rotation("Head", {{0, 0}, {1, 90}})
        .Sprites("Head/Face", {{0.5f, "Sprites/wink"}, {0.8f, "Sprites/none"}})
        .Opacity("Missing/Child", {{0, 0}});
    player->AddClip(wink);
    player->SetAnimation(0, "wink", false);
    // A quarter of the way, scale goes from 1 to 1.5 and rotation from 0 to 22.5. The keys are
    // absolute values, so the face's own scale of 2 does not multiply them.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(face->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(face->parent()->localRotation(), 22.5f);
    EXPECT_EQ(renderer->sprite, original) << "before the first sprite key";
    world.Step(0.5f);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->path, "Sprites/wink");
    // Opened only now, just before the step that reaches the refused picture at 0.8 s.
    LogCapture log;
    world.Step(0.25f);
    EXPECT_EQ(renderer->sprite->path, "Sprites/wink") << "an unknown picture keeps the last";
    EXPECT_TRUE(log.Contains("Sprites/none"));
    world.Step(0.25f);
    // The refused path is remembered too, otherwise this further step would have asked for it a
    // third time.
    EXPECT_EQ(asked.size(), 2u) << "pictures are resolved once";

    // Brings back the values from before the clip touched them: scale 2, no rotation and the first
    // sprite.
    player->SetToSetupPose();
    EXPECT_FLOAT_EQ(face->localScale().x, 2);
    EXPECT_FLOAT_EQ(face->parent()->localRotation(), 0);
    EXPECT_EQ(renderer->sprite, original);
}

// The player is given no resolver here, so the lookup falls back to the one set on the world's
// animation system.
TEST_F(PlayerTest, WorldResolverServesPlayersWithoutTheirOwn) {
    obj->AddComponent<SpriteRenderer>();
    AnimationSystem::Of(world).SetSpriteResolver([](const std::string& path) {
        auto s = std::make_shared<Sprite>();
        s->path = path;
        return SpriteHandle(s);
    });
    AnimationClip blink("blink", 1);
    blink.Sprites("", {{0, "Sprites/eyes"}});
    player->AddClip(blink);
    player->SetAnimation(0, "blink", false);
    world.Step(0.1f);
    EXPECT_EQ(obj->GetComponent<SpriteRenderer>()->sprite->path, "Sprites/eyes");
}

// A refusal returns null, names the clip in the log and leaves the track empty, and the world can
// still be stepped.
TEST_F(PlayerTest, UnknownAnimationsAreRefused) {
    LogCapture log;
    EXPECT_EQ(player->SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(player->AddAnimation(0, "nope", true, 0), nullptr);
    EXPECT_TRUE(log.Contains("nope"));
    EXPECT_FALSE(player->HasAnimation("nope"));
    EXPECT_TRUE(player->HasAnimation("slide"));
    EXPECT_EQ(player->CurrentAnimationName(0), "");
    world.Step(0.1f);
}

TEST(AnimationJson, ReadsClipsAndRefusesBadShapes) {
    // The accepted input stretches the format: keys out of order, a position of two numbers,
    // timelines without a path, which land on the empty path, and a clip of zero duration without
    // timelines.
    auto json = ParseJson(R"([
      {"name": "happy", "duration": 0.8, "loop": true, "timelines": [
        {"path": "Body", "property": "position",
         "keys": [{"time": 0.4, "value": [0, 1]}, {"time": 0, "value": [0, 0, 0]}]},
        {"property": "opacity", "keys": [{"time": 0, "value": 1, "curve": "stepped"}]},
        {"property": "sprite", "keys": [{"time": 0, "value": "Sprites/a"}]}]},
      {"name": "still", "duration": 0}])");
    ASSERT_TRUE(json);
    std::string why;
    auto clips = AnimationClipsFromJson(*json, &why);
    ASSERT_TRUE(clips) << why;
    ASSERT_EQ(clips->size(), 2u);
    const AnimationClip& happy = (*clips)[0];
    EXPECT_TRUE(happy.loop);
    const Timeline* body = happy.Find("Body", AnimProperty::Position);
    ASSERT_TRUE(body);
    // Between y = 0 at 0 s and y = 1 at 0.4 s, the time 0.2 s gives 0.5. Left in file order, the
    // keys would not enclose that time properly.
    EXPECT_FLOAT_EQ(body->Sample(0.2f).y, 0.5f) << "keys sorted by time";
    EXPECT_EQ(happy.Find("", AnimProperty::Opacity)->keys[0].curve, KeyCurve::Stepped);
    EXPECT_EQ(*happy.Find("", AnimProperty::Sprite)->SampleSprite(0.5f), "Sprites/a");

    // Valid JSON, but wrong as clips: not a list, no name, an unknown property, a single number as
    // scale, an unknown curve and a negative duration.
    const char* bad[] = {
        R"({"name": "x"})",
        R"([{"duration": 1}])",
        R"([{"name": "x", "duration": 1, "timelines": [{"property": "colour", "keys": []}]}])",
        R"([{"name": "x", "duration": 1, "timelines": [{"property": "scale",
             "keys": [{"time": 0, "value": 2}]}]}])",
        R"([{"name": "x", "duration": 1, "timelines": [{"property": "rotation",
             "keys": [{"time": 0, "value": 2, "curve": "bouncy"}]}]}])",
        R"([{"name": "x", "duration": -1}])",
    };
    for (const char* text : bad) {
        auto j = ParseJson(text);
        ASSERT_TRUE(j) << text;
        std::string reason;
        EXPECT_FALSE(AnimationClipsFromJson(*j, &reason)) << text;
        // A refusal has to come with a reason, so that the author of a clip file can find the
        // mistake.
        EXPECT_FALSE(reason.empty()) << text;
    }
}

}  // namespace
