/*
 * Checks single tweens: the values they write at given times, the callbacks they fire, and how
 * they end by completion, kill or loss of what they drive. A test starts tweens from the manager,
 * sets options on the returned handle, steps the world by hand and reads the object back. Starting
 * a tween writes nothing by itself; values appear with the next Step, which leaves room to set the
 * options first. Two tests run a table of cases, with a new world for each row. Where lifetime
 * matters, callbacks hold raw pointers into objects that get freed, so a late call would touch
 * dead memory.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

using TweenTest = TweenFixture;

// One property tween per kind, each from 0-ish to a known end, read back through the object.
struct Kind {
    const char* name;
    // Empty for kinds that work on a fresh object; the test checks for that first, as calling an
    // empty std::function throws.
    std::function<void(GameObject*)> prepare;
    std::function<Tween(TweenManager&, GameObject*)> start;
    // Reduces the result to one number. Some rows add 100 when a value that must stay put has
    // changed, so the ordinary comparison fails for that too.
    std::function<float(GameObject*)> read;
    float from;
    float to;
};

// Built on the first call and shared afterwards. The lambdas capture nothing and get their manager
// and object as arguments, so the rows can serve any world.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Move", nullptr,
         [](TweenManager& m, GameObject* o) {
             return m.Move(o, {8, 4, 2}, 1);
         },
         [](GameObject* o) { return o->position().x; }, 0, 8},
        {"MoveY keeps x",
         [](GameObject* o) {
             o->SetPosition({3, 0});
         },
         [](TweenManager& m, GameObject* o) { return m.MoveY(o, 8, 1); },
         [](GameObject* o) { return o->position().y + (o->position().x == 3 ? 0 : 100); }, 0, 8},
        {"LocalMove under a moved parent",
         [](GameObject* o) {
             GameObject* parent = o->world().CreateObject("parent");
             parent->SetPosition({100, 0});
             // The false leaves the local position at 0 under a parent at 100. A tween that wrote
             // the world position instead would end at a local x of 8 - 100 = -92.
             o->SetParent(parent, false);
         },
         [](TweenManager& m, GameObject* o) {
             return m.LocalMove(o, {8, 0}, 1);
         },
         [](GameObject* o) { return o->localPosition().x; }, 0, 8},
        {"Scale", nullptr, [](TweenManager& m, GameObject* o) { return m.Scale(o, 3.0f, 1); },
         [](GameObject* o) { return o->localScale().y; }, 1, 3},
        {"Rotate", nullptr, [](TweenManager& m, GameObject* o) { return m.Rotate(o, 90, 1); },
         [](GameObject* o) { return o->rotation(); }, 0, 90},
        {"LocalRotate", nullptr,
         [](TweenManager& m, GameObject* o) { return m.LocalRotate(o, -40, 1); },
         [](GameObject* o) { return o->localRotation(); }, 0, -40},
        {"Fade",
         [](GameObject* o) {
             o->AddComponent<Tint>()->color = {1, 0.5f, 0, 0};
         },
         [](TweenManager& m, GameObject* o) { return m.Fade(o, 1, 1); },
         [](GameObject* o) {
             auto c = o->GetComponent<Tint>()->color;
             return c.a + (c.g == 0.5f ? 0 : 100);  // colour untouched
         },
         0, 1},
        {"Color",
         [](GameObject* o) {
             o->AddComponent<Tint>()->color = {0, 0, 0, 1};
         },
         [](TweenManager& m, GameObject* o) {
             return m.Color(o, platform::Color(0, 0.8f, 0, 1), 1);
         },
         [](GameObject* o) { return o->GetComponent<Tint>()->color.g; }, 0, 0.8f},
        {"AnchoredMoveX",
         [](GameObject* o) {
             o->AddComponent<Anchor>()->anchored = {0, 7};
         },
         [](TweenManager& m, GameObject* o) { return m.AnchoredMoveX(o, -60, 1); },
         [](GameObject* o) {
             auto a = o->GetComponent<Anchor>()->anchored;
             return a.x + (a.y == 7 ? 0 : 100);
         },
         0, -60},
    };
    return kinds;
}

TEST_F(TweenTest, EveryKindAtStartMiddleEndAndAfter) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        World w;
        auto& m = *w.AddSystem<TweenManager>();
        GameObject* o = w.CreateObject("o");
        if (k.prepare)
            k.prepare(o);
        int completes = 0;
        Tween t = k.start(m, o).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        EXPECT_TRUE(t.IsPlaying());
        EXPECT_NEAR(k.read(o), k.from, 1e-5) << "nothing moves before the first frame";
        w.Step(0.5f);
        EXPECT_NEAR(k.read(o), (k.from + k.to) / 2, 1e-4) << "middle";
        EXPECT_EQ(completes, 0);
        w.Step(0.5f);
        EXPECT_NEAR(k.read(o), k.to, 1e-5) << "end";
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        w.Step(0.5f);
        EXPECT_NEAR(k.read(o), k.to, 1e-5) << "after";
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(m.PlayingCount(), 0);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    GameObject* a = Make();
    tweens.MoveX(a, 8, 1);
    // Changes the default for tweens made from here on; a keeps the one it was made with. So at
    // half time a is at 0.75 * 8 = 6 and b at 4.
    tweens.SetDefaultEase(Ease::Linear);
    GameObject* b = Make();
    tweens.MoveX(b, 8, 1);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(a->position().x, 6);  // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(b->position().x, 4);
}

// The curve's output is used unclamped: -1 puts the object as far behind the start as the end
// value is ahead of it. The curve ends at 0, so the tween finishes on its start, not on 20.
TEST_F(TweenTest, CurveAsEaseSwingsARotationBothWays) {
    // The block shake: towards 20 degrees along 0 -> 1 -> -1 -> 0.
    const AnimationCurve shake{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    GameObject* o = Make();
    tweens.Rotate(o, 20, 1).SetEase(shake);
    world.Step(0.25f);
    EXPECT_NEAR(o->rotation(), 20, 1e-4);
    world.Step(0.25f);
    EXPECT_NEAR(o->rotation(), 0, 1e-4);
    world.Step(0.25f);
    EXPECT_NEAR(o->rotation(), -20, 1e-4);
    world.Step(0.25f);
    EXPECT_NEAR(o->rotation(), 0, 1e-4);
}

// The start is read when the delay runs out, so the move goes from 2 to 10 and is at 6 halfway; a
// start read at creation would give 5. Elapsed leaves out the delay, hence 0.5 after 1 s of
// stepping.
TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    GameObject* o = Make();
    int starts = 0;
    Tween t =
        tweens.MoveX(o, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    world.Step(0.25f);
    EXPECT_EQ(o->position().x, 0);
    EXPECT_TRUE(t.IsPlaying()) << "waiting out a delay counts as playing";
    EXPECT_EQ(tweens.PlayingCount(), 1);
    EXPECT_TRUE(tweens.IsTweening(o));
    o->SetPosition({2, 0});  // moved by someone else during the delay
    world.Step(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(o->position().x, 2);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->position().x, 6) << "from where it was when the delay ended";
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->position().x, 10);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    LoopType type;
    int loops;
    // Position of a 0 -> 8 tween of 1 s, linear, at t = 0.5, 1.0, ..., 3.5.
    std::vector<float> at;
    // A boundary counts in the frame that reaches it, so the first 1 appears at t = 1.0.
    std::vector<int> steps;  // OnStepComplete count at the same times
};

TEST_F(TweenTest, RestartAndYoyoLoopsAtLoopBoundaries) {
    // The last boundary is an end, not a turn: three restart loops rest on 8 at 3 s instead of
    // jumping to 0, and two yoyo loops rest on 0 from 2 s.
    const LoopCase cases[] = {
        // Restart: at a boundary the next loop has begun, back at the start value.
        {LoopType::Restart, 3, {4, 0, 4, 0, 4, 8, 8}, {0, 1, 1, 2, 2, 3, 3}},
        {LoopType::Yoyo, 3, {4, 8, 4, 0, 4, 8, 8}, {0, 1, 1, 2, 2, 3, 3}},
        // There and back once: ends on the start value.
        {LoopType::Yoyo, 2, {4, 8, 4, 0, 0, 0, 0}, {0, 1, 1, 2, 2, 2, 2}},
        {LoopType::Yoyo, -1, {4, 8, 4, 0, 4, 8, 4}, {0, 1, 1, 2, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Yoyo ? "Yoyo " : "Restart ") +
                     std::to_string(c.loops));
        World w;
        auto& m = *w.AddSystem<TweenManager>();
        GameObject* o = w.CreateObject("o");
        int steps = 0, completes = 0;
        Tween t = m.MoveX(o, 8, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            w.Step(0.5f);
            EXPECT_FLOAT_EQ(o->position().x, c.at[i]) << "at " << 0.5 * (i + 1) << " s";
            EXPECT_EQ(steps, c.steps[i]) << "at " << 0.5 * (i + 1) << " s";
        }
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.loops < 0);
    }
}

// OutQuad(0.25) = 1 - 0.75 * 0.75 = 0.4375, so x is 3.5 on both sides. If the ease ran forwards on
// the way back, x would be 8 - 0.9375 * 8 = 0.5 at 1.75 s.
TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheWayBack) {
    GameObject* o = Make();
    tweens.MoveX(o, 8, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    world.Step(0.25f);
    const float out = o->position().x;
    world.Step(1.5f);  // to 0.25 s before the end of the way back
    EXPECT_FLOAT_EQ(o->position().x, out) << "the way back mirrors the way there";
}

TEST_F(TweenTest, OneLongFrameCrossesSeveralLoops) {
    GameObject* o = Make();
    int steps = 0, completes = 0;
    tweens.MoveX(o, 8, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Passes the boundaries at 1 and 2 and stops halfway through the third loop; both crossings
    // are reported though one frame covers them.
    world.Step(2.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(o->position().x, 4);
    world.Step(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(o->position().x, 8);
}

TEST_F(TweenTest, TinyEndlessLoopsDoNotStallALongFrame) {
    GameObject* o = Make();
    int steps = 0;
    // Ten seconds hold about ten million of these loops. The number handled in a frame has to be
    // bounded, so OnStepComplete fires at most 1002 times here and does not tell how many loops
    // went by.
    tweens.MoveX(o, 8, 1e-6f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    world.Step(10);
    EXPECT_GT(steps, 0);
    EXPECT_LE(steps, 1002);
    EXPECT_GE(o->position().x, 0);
    EXPECT_LE(o->position().x, 8);
}

TEST_F(TweenTest, ZeroDurationAppliesOnTheFirstFrame) {
    GameObject* o = Make();
    int completes = 0;
    tweens.Rotate(o, 45, 0).OnComplete([&] { ++completes; });
    // Even without a duration nothing is applied at the call; the value and the completion both
    // come with the next frame.
    EXPECT_EQ(o->rotation(), 0);
    world.Step(0.125f);
    EXPECT_EQ(o->rotation(), 45);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TimeScaleZeroHaltsTweensButNotUnscaledOnes) {
    GameObject* game = Make("game");
    GameObject* menu = Make("menu");
    int gameCompletes = 0;
    tweens.MoveX(game, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++gameCompletes; });
    tweens.MoveX(menu, 8, 1).SetEase(Ease::Linear).SetUpdate(true);
    world.Step(0.25f);
    // The clock for scaled tweens stops here at 0.25 s. The later steps add 0.5 * 0.5 = 0.25 and
    // then 0.5, which makes exactly the 1 s the move needs.
    world.SetTimeScale(0);
    Run(5, 0.25f);
    EXPECT_FLOAT_EQ(game->position().x, 2) << "halted";
    EXPECT_EQ(gameCompletes, 0);
    EXPECT_FLOAT_EQ(menu->position().x, 8) << "a pause screen keeps moving";
    world.SetTimeScale(0.5f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(game->position().x, 4);
    world.SetTimeScale(1);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(game->position().x, 8);
    EXPECT_EQ(gameCompletes, 1);
}

TEST_F(TweenTest, RelativeEndsAddToTheStart) {
    GameObject* o = Make();
    o->SetPosition({3, 1});
    o->AddComponent<Anchor>()->anchored = {0, 100};
    // SetRelative turns the end into an offset from the start: (3, 1) + (2, -1) = (5, 0), and 100
    // + 50 = 150 for the anchor, whose x is left alone.
    tweens.Move(o, {2, -1}, 1).SetRelative().SetEase(Ease::Linear);
    tweens.AnchoredMoveY(o, 50, 1).SetRelative().SetEase(Ease::Linear);
    world.Step(1);
    EXPECT_EQ(o->position(), Vec3(5, 0));
    EXPECT_EQ(o->GetComponent<Anchor>()->anchored, Vec2(0, 150));
}

TEST_F(TweenTest, ValueTweensWithGetterOrFromValue) {
    float speed = -10;
    Vec3 v{};
    platform::Color c = platform::Color::Clear();
    // To asks the getter for its start, here -10, so halfway is -15. Value is given its start and
    // has no getter at all.
    tweens.To([&] { return speed; }, [&](float x) { speed = x; }, -20.0f, 1).SetEase(Ease::Linear);
    tweens.Value(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1, [&](Vec3 x) { v = x; }).SetEase(Ease::Linear);
    tweens
        .Value(platform::Color::Black(), platform::Color::White(), 1,
               [&](platform::Color x) { c = x; })
        .SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(speed, -15);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(speed, -20);
}

TEST_F(TweenTest, FadeAndColorFindTheColourOwnerOrTakeAGivenOne) {
    GameObject* o = Make();
    auto* first = o->AddComponent<Tint>();
    auto* second = o->AddComponent<Tint>();
    first->color = second->color = {1, 1, 1, 1};
    // Given an object, Fade drives the first Tint added; passing a component picks that one. The
    // two tweens share o but must not touch each other's colour.
    tweens.Fade(o, 0, 1).SetEase(Ease::Linear);
    tweens.Color(second, platform::Color(0, 0, 1, 0.5f), 1).SetEase(Ease::Linear);
    world.Step(1);
    EXPECT_EQ(first->color, platform::Color(1, 1, 1, 0));
    EXPECT_EQ(second->color, platform::Color(0, 0, 1, 0.5f));
}

// A failed start logs one line and returns a handle on which the whole chain can still be called.
// Callers need no check, but OnComplete does not fire, not even through Complete or Kill(true).
TEST_F(TweenTest, MissingTargetsGiveInertHandles) {
    LogCapture log;
    GameObject* bare = Make();
    Tween a = tweens.Fade(bare, 0, 1);
    Tween b = tweens.AnchoredMove(bare, {1, 1}, 1);
    Tween c = tweens.Move(nullptr, {1, 1}, 1);
    for (Tween* t : {&a, &b, &c}) {
        EXPECT_FALSE(t->IsActive());
        t->SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Complete();
        t->Kill(true);
    }
    EXPECT_EQ(log.lines().size(), 3u);
    world.Step(1);
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    int completes = 0;
    Tween ta = tweens.MoveX(a, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween tb = tweens.MoveX(b, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween tc = tweens.MoveX(c, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // At a quarter of the way, Kill leaves a at 2 without OnComplete; Kill(true) and Complete put
    // b and c on 8 and fire it before they return, with no further frame.
    world.Step(0.25f);
    ta.Kill();
    tb.Kill(true);
    tc.Complete();
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    EXPECT_FLOAT_EQ(b->position().x, 8);
    EXPECT_FLOAT_EQ(c->position().x, 8);
    Run(2, 0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    for (Tween* t : {&ta, &tb, &tc})
        EXPECT_FALSE(t->IsActive());
}

// An endless loop has no last value to jump to, so Complete leaves it active where it is.
TEST_F(TweenTest, CompleteDoesNothingToEndlessLoops) {
    GameObject* o = Make();
    Tween t = tweens.MoveX(o, 8, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    world.Step(0.5f);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(o->position().x, 4);
    t.Kill(true);  // cannot complete: simply killed
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(o->position().x, 4);
}

TEST_F(TweenTest, PauseAndPlay) {
    GameObject* o = Make();
    Tween t = tweens.MoveX(o, 8, 1).SetEase(Ease::Linear);
    world.Step(0.25f);
    // A paused tween stays active but drops out of PlayingCount and IsTweening. Time spent paused
    // is not made up: after Play it goes on from 0.25 s, so the next frame gives 4.
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(tweens.PlayingCount(), 0);
    EXPECT_FALSE(tweens.IsTweening(o));
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(o->position().x, 2);
    t.Play();
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(o->position().x, 4);
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatTarget) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int completes = 0;
    tweens.MoveX(a, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    tweens.Scale(a, 2.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    tweens.MoveX(b, 8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    float value = 0;
    // The last argument ties a free value to a, which is enough for KillTweensOf to count it as
    // the third.
    tweens
        .Value(
            0.0f, 1.0f, 1, [&](float v) { value = v; }, a)
        .SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_EQ(tweens.KillTweensOf(a), 3);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(tweens.IsTweening(b));
    EXPECT_EQ(tweens.PlayingCount(), 1);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(b->position().x, 8);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.KillTweensOf(a), 0);
}

TEST_F(TweenTest, KillTweensOfWithCompleteFinishesThem) {
    GameObject* o = Make();
    int completes = 0;
    tweens.MoveX(o, 8, 1).OnComplete([&] { ++completes; });
    // Still waiting out its 5 s delay when the kill comes, so completing it has to apply an end
    // value for a tween that never started.
    tweens.Scale(o, 2.0f, 1).SetDelay(5).OnComplete([&] { ++completes; });
    world.Step(0.25f);
    EXPECT_EQ(tweens.KillTweensOf(o, true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(o->position().x, 8);
    EXPECT_FLOAT_EQ(o->localScale().x, 2) << "a delayed tween completes too";
}

// The target holds the only pointer the callbacks use: if a callback ran after the object was
// freed, the sanitizer build would catch it.
struct Counter : Component {
    int updates = 0;
    int others = 0;
};

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    GameObject* o = Make();
    auto* counter = o->AddComponent<Counter>();
    Ref<GameObject> ref(o);
    int completes = 0;
    tweens.MoveX(o, 8, 1).OnUpdate([counter] { counter->updates++; }).OnComplete([&] {
        ++completes;
    });
    tweens.Value(
        0.0f, 1.0f, 1, [counter](float) { counter->updates++; }, o);
    // Given as a component, yet the tween must still end with the object that owns it.
    tweens.Fade(o->AddComponent<Tint>(), 0, 1).OnUpdate([counter] { counter->updates++; });
    world.Step(0.25f);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_TRUE(tweens.IsTweening(o));
    world.Destroy(o);
    world.Step(0.25f);  // still there this frame; freed at its end
    EXPECT_FALSE(ref);
    EXPECT_EQ(tweens.PlayingCount(), 0);
    Run(2, 0.25f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, DestroyedChildTakesItsTweensAlong) {
    GameObject* parent = Make("parent");
    GameObject* child = world.CreateObject("child", parent);
    GameObject* other = Make("other");
    tweens.MoveX(child, 8, 1);
    tweens.MoveX(other, 8, 1);
    // The call names just the parent, yet the child's tween must go too, which leaves the one on
    // other.
    world.Destroy(parent);
    world.Step(0.25f);
    EXPECT_EQ(tweens.PlayingCount(), 1);
    EXPECT_TRUE(tweens.IsTweening(other));
}

TEST_F(TweenTest, RemovedColourComponentEndsItsFade) {
    GameObject* o = Make();
    auto* tint = o->AddComponent<Tint>();
    int updates = 0;
    tweens.Fade(o, 0, 1).OnUpdate([&] { ++updates; });
    world.Step(0.25f);
    // The component goes while o lives on. The fade still runs in the frame in which the component
    // is removed, hence two updates and not three.
    world.Destroy(tint);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, ReentrantKillsFromCallbacks) {
    GameObject* o = Make();
    GameObject* p = Make("p");
    int completes = 0, updates = 0;
    Tween self;
    self = tweens.MoveX(o, 8, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
        self.Kill();  // already ending: harmless
        self.Kill(true);
    });
    // Declared here but assigned after killer, because tweens are updated in the order they were
    // made: later must still be waiting for its turn when killer's second update kills it.
    Tween later;
    Tween killer = tweens.MoveY(o, 8, 1).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
        if (updates == 2) {
            later.Kill();   // made after this one: must not move again this frame
            killer.Kill();  // itself, from its own update
        }
    });
    later = tweens.MoveX(p, 8, 1).SetEase(Ease::Linear);
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FLOAT_EQ(o->position().y, 4);
    EXPECT_FLOAT_EQ(p->position().x, 2) << "killed before its turn in the same frame";
    Run(1, 0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(p->position().x, 2);
}

// OnUpdate completes the tween while the manager is still updating it. The jump to 8 and the
// OnComplete must happen once, not again when the update resumes.
TEST_F(TweenTest, CompleteFromItsOwnUpdate) {
    GameObject* o = Make();
    int completes = 0;
    Tween t;
    t = tweens.MoveX(o, 8, 1).SetEase(Ease::Linear).OnUpdate([&] { t.Complete(); }).OnComplete([&] {
        ++completes;
    });
    world.Step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(o->position().x, 8);
    EXPECT_FALSE(t.IsActive());
}

// A tween made during a frame gets none of that frame's time: Elapsed is 0 after it, and the next
// 0.5 s bring x halfway from 8 to 0.
TEST_F(TweenTest, TweenStartedFromACallbackBeginsNextFrame) {
    GameObject* o = Make();
    Tween second;
    tweens.MoveX(o, 8, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = tweens.MoveX(o, 0, 1).SetEase(Ease::Linear);
    });
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->position().x, 8);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FLOAT_EQ(second.Elapsed(), 0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(o->position().x, 4);
}

TEST_F(TweenTest, DestroyTheTargetFromItsOwnUpdate) {
    GameObject* o = Make();
    auto* counter = o->AddComponent<Counter>();
    Ref<GameObject> ref(o);
    int completes = 0;
    tweens.MoveX(o, 8, 1)
        .OnUpdate([counter, this] {
            // Destroy takes effect at the end of the frame, so counter stays valid for the rest of
            // this one, also for the second tween's callback.
            if (++counter->updates == 2)
                world.Destroy(counter->gameObject());
        })
        .OnComplete([&] { ++completes; });
    // A second tween on the same object, later in the frame: still fine this frame.
    tweens.Scale(o, 2.0f, 1).OnUpdate([counter] { counter->others++; });
    Run(2, 0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(TweenTest, KillAllFromACallbackAndTweensItStarts) {
    GameObject* o = Make();
    int fresh = 0;
    // KillAll ends this very tween, and the lambda still uses its captures afterwards, so the
    // closure has to stay alive until the call returns.
    tweens.MoveX(o, 8, 1).OnUpdate([&] {
        tweens.KillAll();
        tweens.MoveY(o, 1, 1).OnUpdate([&] { ++fresh; });
    });
    tweens.MoveY(o, 8, 1).OnUpdate([] { FAIL() << "killed earlier in the frame"; });
    world.Step(0.25f);
    EXPECT_EQ(tweens.PlayingCount(), 1) << "the tween made after KillAll lives";
    world.Step(0.25f);
    // One update after two frames: the new tween sat out the frame it was made in, and the killed
    // one did not run again to replace it.
    EXPECT_EQ(fresh, 1);
}

TEST_F(TweenTest, IsTweeningAndPlayingCount) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_FALSE(tweens.IsTweening(nullptr));
    EXPECT_EQ(tweens.PlayingCount(), 0);
    // Lengths of 1, 2 and 0.5 s make the count fall 3, 2, 1, 0. The value tween has no target and
    // still counts as playing.
    tweens.MoveX(a, 1, 1);
    tweens.Scale(a, 2.0f, 2);
    float v = 0;
    tweens.Value(0.0f, 1.0f, 0.5f, [&](float x) { v = x; });  // no target
    EXPECT_TRUE(tweens.IsTweening(a));
    EXPECT_FALSE(tweens.IsTweening(b));
    EXPECT_EQ(tweens.PlayingCount(), 3);
    world.Step(0.5f);
    EXPECT_EQ(tweens.PlayingCount(), 2);
    world.Step(0.5f);
    EXPECT_EQ(tweens.PlayingCount(), 1);
    EXPECT_TRUE(tweens.IsTweening(a));
    world.Step(1);
    EXPECT_EQ(tweens.PlayingCount(), 0);
    EXPECT_FALSE(tweens.IsTweening(a));
}

TEST_F(TweenTest, CapacityGrowsWithOneLogLineInsteadOfFailing) {
    EXPECT_EQ(tweens.Capacity(), TweenManager::kDefaultCapacity);
    LogCapture log;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i)
        objects.push_back(Make());
    // The 501st tween is the one that does not fit: capacity goes from 500 to 1000, with one log
    // line. Ten shared objects suffice, since starting a move does not replace an earlier one on
    // the same object.
    for (int i = 0; i < 501; ++i)
        tweens.MoveX(objects[i % 10], 1, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("500"));
    EXPECT_EQ(tweens.Capacity(), 1000);
    EXPECT_EQ(tweens.PlayingCount(), 501);
    world.Step(1);
    EXPECT_EQ(tweens.PlayingCount(), 0);
    EXPECT_EQ(tweens.LiveCount(), 0) << "finished tweens give their room back";
}

TEST_F(TweenTest, RaisedCapacityTakesTheSplashLoadQuietly) {
    tweens.SetCapacity(800);
    LogCapture log;
    GameObject* o = Make();
    for (int i = 0; i < 800; ++i)
        tweens.Rotate(o, 1, 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(tweens.Capacity(), 800);
    // Killed tweens make room for new ones within the same frame.
    tweens.KillAll();
    // No Step lies between, so a killed tween that held its place until the next frame would force
    // growth, and a log line, here.
    for (int i = 0; i < 800; ++i)
        tweens.Rotate(o, 1, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, HandlesOutliveTheirWorld) {
    Tween t;
    int completes = 0;
    {
        World w;
        auto& m = *w.AddSystem<TweenManager>();
        GameObject* o = w.CreateObject("o");
        auto* counter = o->AddComponent<Counter>();
        // Holds a pointer into the world that is about to go. After the block the handle must
        // report inactive, and Complete and Kill(true) must not run this callback.
        t = m.MoveX(o, 1, 1).OnComplete([&, counter] { ++completes, counter->updates++; });
        w.Step(0.25f);
    }
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, OfAndTweensReachTheCurrentWorldsManager) {
    EXPECT_EQ(&TweenManager::Of(world), &tweens);
    world.MakeCurrent();
    EXPECT_EQ(&Tweens(), &tweens);
    World bare;
    // Of adds a manager to a world that has none and returns the existing one otherwise, as for
    // the fixture's world above.
    TweenManager& added = TweenManager::Of(bare);
    EXPECT_EQ(bare.GetSystem<TweenManager>(), &added);
    world.MakeCurrent();
}

}  // namespace
}  // namespace tween_test
