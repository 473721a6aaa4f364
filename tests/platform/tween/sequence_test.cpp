/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them. A
 * test builds a sequence with the fixture's tween manager, steps the virtual clock by hand, then
 * reads the objects back and compares the strings that Note has gathered in events. Building has
 * to come before the first Step, since a started sequence refuses changes. Many of the times are
 * sums of quarters and halves, which floats hold exactly, so a frame can end right on a boundary.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

class SequenceTest : public TweenFixture {
  protected:
    // Entries stand in firing order, so comparing the whole vector checks order, count and frame
    // times together.
    std::vector<std::string> events;
    // Records "name@time" with the virtual time of the frame it happened in.
    TweenCallback Note(const std::string& name) {
        // Copies name, since the callback runs after the argument is gone, and reads Now() when it
        // fires, not when Note is called.
        return [this, name] {
            char buf[64];
            // Three significant digits without trailing zeros: 2.0 gives "2" and 1.25 gives
            // "1.25", but 10.25 would lose its last digit.
            std::snprintf(buf, sizeof buf, "%s@%.3g", name.c_str(), Now());
            events.emplace_back(buf);
        };
    }
    // A linear ease makes the share of time the share of the way, so expected middles can be
    // worked out by hand.
    Tween Lin(Tween t) { return t.SetEase(Ease::Linear); }
};

using Events = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksAtExactTimes) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c");
    Sequence s = tweens.NewSequence();
    // Append and AppendInterval move the end of the timeline on: 1 + 0.5 + 0.5 = 2. Join and
    // Insert place their tweens within that span here, so they add nothing to the duration.
    s.Append(Lin(tweens.MoveX(a, 8, 1)).OnComplete(Note("A")))              // 0 - 1
        .Join(Lin(tweens.Scale(b, 3.0f, 0.5f)).OnComplete(Note("B")))       // 0 - 0.5
        .AppendInterval(0.5f)                                               // 1 - 1.5
        .AppendCallback(Note("cb1"))                                        // 1.5
        .Append(Lin(tweens.MoveX(c, 4, 0.5f)).OnComplete(Note("C")))        // 1.5 - 2
        .InsertCallback(0.25f, Note("cb0"))                                 // 0.25
        .Insert(0.5f, Lin(tweens.MoveY(a, 2, 0.5f)).OnComplete(Note("D")))  // 0.5 - 1
        .OnComplete(Note("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    EXPECT_EQ(tweens.PlayingCount(), 1) << "a sequence counts once, its tweens not at all";

    world.Step(0.25f);
    EXPECT_EQ(events, (Events{"cb0@0.25"}));
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_FLOAT_EQ(b->localScale().x, 3);
    EXPECT_FLOAT_EQ(a->position().y, 0);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 6);
    EXPECT_FLOAT_EQ(a->position().y, 1);
    // This frame crosses 1, where both of a's moves end; A is reported before D, the order in
    // which they were added.
    world.Step(0.5f);  // to 1.25: inside the interval
    EXPECT_FLOAT_EQ(a->position().x, 8);
    EXPECT_FLOAT_EQ(c->position().x, 0);
    world.Step(0.5f);  // 1.75
    EXPECT_FLOAT_EQ(c->position().x, 2);
    EXPECT_TRUE(s.IsActive());
    world.Step(0.25f);  // 2.0
    EXPECT_FLOAT_EQ(c->position().x, 4);
    EXPECT_FALSE(s.IsActive());
    // Reported in the frame that reached them (frames end at 0.75, 1.25, 1.75, 2).
    EXPECT_EQ(events,
              (Events{"cb0@0.25", "B@0.5", "A@1.25", "D@1.25", "cb1@1.75", "C@2", "seq@2"}));
    world.Step(1);
    EXPECT_EQ(events.size(), 7u);
}

// Crosses the whole 2 s timeline in one step. Callbacks must come by their place on it (B at 0.5,
// cb at 0.75, A at 1, back at 2), not in the order added.
TEST_F(SequenceTest, OneLongFrameKeepsTimelineOrder) {
    GameObject* a = Make("a");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 8, 1)).OnComplete(Note("A")))
        .Join(Lin(tweens.Scale(a, 2.0f, 0.5f)).OnComplete(Note("B")))
        .InsertCallback(0.75f, Note("cb"))
        .Append(Lin(tweens.MoveX(a, 0, 1)).OnComplete(Note("back")))
        .OnComplete(Note("seq"));
    world.Step(5);
    EXPECT_EQ(events, (Events{"B@5", "cb@5", "A@5", "back@5", "seq@5"}));
    EXPECT_FLOAT_EQ(a->position().x, 0) << "the second move starts where the first ended";
    EXPECT_FLOAT_EQ(a->localScale().x, 2);
}

// Callbacks at time 0 wait for the first frame. PrependCallback has no length and shifts nothing,
// so the prepended one shares time 0 with the first two, and the tie goes to the order of adding.
TEST_F(SequenceTest, CallbacksAtStartAndEndFireOnceInTheOrderAdded) {
    Sequence s = tweens.NewSequence();
    s.AppendCallback(Note("first"))
        .AppendCallback(Note("second"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .PrependCallback(Note("prepended"));
    world.Step(0.25f);
    EXPECT_EQ(events, (Events{"first@0.25", "second@0.25", "prepended@0.25"}));
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back(), "end@0.5");
}

// Join takes its start from the item added last, here the interval at 1, not the move before it.
// At 1.25 b is therefore halfway through its 0.5 s.
TEST_F(SequenceTest, JoinStartsWithTheLastItemAdded) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1)))
        .AppendInterval(1)
        .Join(Lin(tweens.MoveX(b, 4, 0.5f)));  // with the interval: 1 - 1.5
    world.Step(1.25f);
    EXPECT_FLOAT_EQ(b->position().x, 2);
    EXPECT_FLOAT_EQ(s.Duration(), 2);
}

TEST_F(SequenceTest, PrependAndPrependIntervalPushEverythingBack) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1)))
        .PrependInterval(0.5f)
        .Prepend(Lin(tweens.MoveX(b, 4, 0.5f)))
        .InsertCallback(1.5f, Note("cb"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(b->position().x, 2);
    EXPECT_FLOAT_EQ(a->position().x, 0);
    world.Step(1.25f);  // 1.5: a is halfway through 1 - 2
    EXPECT_FLOAT_EQ(a->position().x, 2);
    EXPECT_EQ(events, (Events{"cb@1.5"}));
}

// A restart must also put back tweens whose turn has not come yet in the new run: at 2.25 y reads
// 0 although its second move starts at 3.
TEST_F(SequenceTest, RestartLoopsPutTheTweensBackToTheirStartValues) {
    GameObject* a = Make("a");
    a->SetPosition({1, 0});
    int aCompletes = 0, steps = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 5, 1)).OnComplete([&] { ++aCompletes; }))
        .AppendCallback(Note("cb"))
        .Append(Lin(tweens.MoveY(a, 2, 1)))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete(Note("seq"));
    world.Step(1.5f);
    EXPECT_EQ(a->position(), Vec3(5, 1));
    world.Step(0.75f);  // 2.25: the second run has begun from the start values
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    EXPECT_FLOAT_EQ(a->position().y, 0);
    world.Step(1.75f);
    EXPECT_EQ(a->position(), Vec3(5, 2));
    EXPECT_EQ(aCompletes, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(events, (Events{"cb@1.5", "cb@4", "seq@4"}));
}

// With a 2 s timeline, a callback at 0.5 is passed again at 4 - 0.5 = 3.5 on the way back.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    GameObject* a = Make("a");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1)))
        .InsertCallback(0.5f, Note("cb"))
        .Append(Lin(tweens.MoveY(a, 4, 1)))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("seq"));
    world.Step(0.5f);
    world.Step(1.5f);
    EXPECT_EQ(a->position(), Vec3(4, 4));
    world.Step(0.5f);  // 0.5 s into the way back: y runs back first
    EXPECT_EQ(a->position(), Vec3(4, 2));
    world.Step(1);  // 3.5: y is back, x halfway back
    EXPECT_EQ(a->position(), Vec3(2, 0));
    world.Step(0.5f);
    EXPECT_EQ(a->position(), Vec3(0, 0));
    EXPECT_EQ(events, (Events{"cb@0.5", "cb@3.5", "seq@4"})) << "callbacks fire both ways";
}

// The block shake: rotate to 0 at once; squeeze; two swings along the shake curve; scale back;
// rotate to 0 at once. 0.5 s in all.
TEST_F(SequenceTest, ShakeSequenceOfABlock) {
    GameObject* block = Make("block");
    block->SetLocalScale({1, 1, 1});
    // Starts off zero, so the zero-length first rotation matters: a swing starts from the rotation
    // it finds, and from 7 the first trough would be 7 - 13 = -6, not -20.
    block->SetRotation(7);
    const AnimationCurve curve{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    const Vec3 s0 = block->localScale();
    const Vec3 squeezed = s0 - Vec3(0.1f, 0.1f, 0.1f);
    Sequence shake = tweens.NewSequence();
    // The swings run 0.05 - 0.25 and 0.25 - 0.45. The curve peaks after a quarter of 0.2 s, so 20
    // degrees falls at 0.1 and 0.3, and -20 at 0.2.
    shake.Append(tweens.Rotate(block, 0, 0))
        .Append(tweens.Scale(block, squeezed, 0.05f))
        .Append(tweens.Rotate(block, 20, 0.2f).SetEase(curve))
        .Append(tweens.Rotate(block, 20, 0.2f).SetEase(curve))
        .Append(tweens.Scale(block, s0, 0.05f))
        .Append(tweens.Rotate(block, 0, 0))
        .OnComplete(Note("done"));
    EXPECT_NEAR(shake.Duration(), 0.5f, 1e-6);
    EXPECT_TRUE(tweens.IsTweening(block));
    // Steps on to the absolute time t. Stopping within half a step of it keeps rounding in the
    // summed clock from adding or dropping a frame: for t = 0.1, 0.075 allows one more step and
    // 0.125 stops.
    auto runTo = [&](float t) {
        while (Now() + 0.025 < t)
            world.Step(0.05f);
    };
    runTo(0.05f);
    EXPECT_NEAR(block->localScale().x, 0.9f, 2e-3);
    runTo(0.1f);
    EXPECT_NEAR(block->rotation(), 20, 0.1f);
    runTo(0.15f);
    EXPECT_NEAR(block->rotation(), 0, 0.01f);
    runTo(0.2f);
    EXPECT_NEAR(block->rotation(), -20, 0.1f);
    runTo(0.3f);
    EXPECT_NEAR(block->rotation(), 20, 0.1f) << "the second swing starts from 0 again";
    runTo(0.5f);
    EXPECT_NEAR(block->rotation(), 0, 1e-4);
    EXPECT_NEAR(block->localScale().x, 1, 1e-5);
    EXPECT_FALSE(tweens.IsTweening(block));
    ASSERT_EQ(events.size(), 1u);
}

// The interval has no target, so the sequence is tied to arrow by the fade, the first tween in it.
// Destroying arrow must end the whole sequence before the callback at 1.5, which uses the raw
// pointer.
TEST_F(SequenceTest, SequenceDiesWithTheTargetOfItsFirstTween) {
    GameObject* arrow = Make("arrow");
    arrow->AddComponent<Tint>()->color = {1, 1, 1, 0};
    Sequence s = tweens.NewSequence();
    s.AppendInterval(0.5f)
        .Append(tweens.Fade(arrow, 1, 0))
        .Append(tweens.Move(arrow, {5, 5}, 1))
        .AppendCallback([arrow] { arrow->SetActive(false); })  // would touch freed memory
        .OnComplete(Note("done"));
    world.Step(0.75f);
    EXPECT_FLOAT_EQ(arrow->GetComponent<Tint>()->color.a, 1);
    world.Destroy(arrow);
    world.Step(0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.PlayingCount(), 0);
    Run(2, 0.25f);
    EXPECT_TRUE(events.empty());
}

// The sequence belongs to a, its first tween's target, so losing b silences just b's tween: its
// OnComplete at 1 is never reported, while a's move and the callback go on.
TEST_F(SequenceTest, TweensOfOtherTargetsAreMutedWhenTheirTargetGoes) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1)))
        .Join(Lin(tweens.MoveX(b, 4, 1)).OnComplete(Note("b")))
        .AppendCallback(Note("cb"));
    EXPECT_TRUE(tweens.IsTweening(b));
    world.Step(0.5f);
    world.Destroy(b);
    world.Step(0.25f);
    EXPECT_FALSE(tweens.IsTweening(b));
    EXPECT_TRUE(s.IsActive());
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_EQ(events, (Events{"cb@1"}));
}

TEST_F(SequenceTest, KillTweensOfMutesInsideOtherSequencesAndKillsTargetedOnes) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1))).Join(Lin(tweens.MoveX(b, 4, 1))).OnComplete(Note("s"));
    Sequence t = tweens.NewSequence().SetTarget(b);
    t.AppendInterval(1).AppendCallback(Note("t"));
    world.Step(0.5f);
    // Counts both the tween muted inside s and the sequence t, which holds no tween and is b's
    // through SetTarget alone. b stays at 2, halfway, while s runs on to its end.
    EXPECT_EQ(tweens.KillTweensOf(b), 2);
    EXPECT_FALSE(tweens.IsTweening(b));
    EXPECT_TRUE(tweens.IsTweening(a));
    EXPECT_TRUE(s.IsActive());
    EXPECT_FALSE(t.IsActive());
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_FLOAT_EQ(b->position().x, 2);
    EXPECT_EQ(events, (Events{"s@1"}));
}

TEST_F(SequenceTest, KillFromInsideItsOwnCallbacks) {
    GameObject* a = Make("a");
    Sequence s;
    s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 0.5f)).OnComplete([&] { s.Kill(); }))
        .AppendCallback(Note("after"))
        .Append(tweens.MoveY(a, 4, 0.5f))
        .OnComplete(Note("seq"));
    Sequence t = tweens.NewSequence();
    t.AppendCallback([&] { t.Kill(true); })
        .AppendCallback(Note("t2"))
        .AppendInterval(1)
        .OnComplete(Note("t"));
    // One frame passes all of s's timeline, yet the kill at 0.5 must stop it at once: the callback
    // at the same 0.5 is not fired and the y move never starts.
    world.Step(1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a->position().y, 0);
    // Kill(true) from inside completes the rest at once.
    EXPECT_EQ(events, (Events{"t2@1", "t@1"}));
    world.Step(1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SequenceTest, CallbacksMayStartSequencesAndDestroyObjects) {
    GameObject* a = Make("a");
    Ref<GameObject> ref(a);
    Sequence s = tweens.NewSequence();
    // The handle next goes out of scope when this callback returns, but its sequence plays on. It
    // takes its first step in the following frame, so at 0.5 x is at 2.
    s.AppendInterval(0.25f).AppendCallback([&] {
        Sequence next = tweens.NewSequence();
        next.Append(Lin(tweens.MoveX(a, 4, 0.5f))).AppendCallback([&] { world.Destroy(a); });
    });
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    world.Step(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesAndSequenceSettings) {
    GameObject* a = Make("a");
    Sequence inner = tweens.NewSequence();
    inner.Append(Lin(tweens.MoveX(a, 2, 0.5f))).Append(Lin(tweens.MoveX(a, 0, 0.5f)));
    Sequence outer = tweens.NewSequence();
    // One run is 0.5 + 1 = 1.5, so two make the duration 3. The delay is not part of it, so outer
    // ends at 1 + 3 = 4.
    outer.AppendInterval(0.5f).Append(inner).SetLoops(2).SetDelay(1).OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 3);
    world.Step(1.75f);  // 0.75 into the first run: 0.25 into inner
    EXPECT_FLOAT_EQ(a->position().x, 1);
    world.Step(1);  // 1.75 into the runs: the second run's interval, all back at the start
    EXPECT_FLOAT_EQ(a->position().x, 0);
    world.Step(0.5f);  // 2.25: 0.25 into inner again
    EXPECT_FLOAT_EQ(a->position().x, 1);
    world.Step(0.75f);
    EXPECT_EQ(events, (Events{"outer@4"}));
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTimeStands) {
    GameObject* a = Make("a");
    Sequence s = tweens.NewSequence();
    s.Append(Lin(tweens.MoveX(a, 4, 1))).SetUpdate(true);
    world.SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(a->position().x, 2);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndFiringEverything) {
    GameObject* a = Make("a");
    Sequence s = tweens.NewSequence();
    s.Append(tweens.MoveX(a, 4, 1).OnComplete(Note("A")))
        .AppendCallback(Note("cb"))
        .Append(tweens.MoveY(a, 4, 1))
        .OnComplete(Note("seq"));
    world.Step(0.25f);
    // Runs outside a frame, so the events carry the clock of the last step. The y move has not
    // begun and still has to land on 4.
    s.Complete();
    EXPECT_EQ(a->position(), Vec3(4, 4));
    EXPECT_EQ(events, (Events{"A@0.25", "cb@0.25", "seq@0.25"}));
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatCannotJoin) {
    GameObject* a = Make("a");
    Tween running = tweens.MoveY(a, 4, 1);
    Tween shared = Lin(tweens.MoveX(a, 4, 1));
    Sequence s = tweens.NewSequence();
    s.Append(shared);
    {
        LogCapture log;
        tweens.NewSequence().Append(shared);
        EXPECT_TRUE(log.Contains("cannot join")) << "already in a sequence";
    }
    world.Step(0.25f);
    {
        LogCapture log;
        s.Append(tweens.Scale(a, 2.0f, 1));
        s.AppendInterval(5).AppendCallback(Note("late"));
        EXPECT_EQ(log.lines().size(), 3u);
        EXPECT_TRUE(log.Contains("once it has started"));
    }
    {
        LogCapture log;
        tweens.NewSequence().Append(running);
        EXPECT_TRUE(log.Contains("cannot join")) << "started already";
    }
    Sequence third = tweens.NewSequence();
    {
        LogCapture log;
        // Accepted with a log line rather than refused, but cut to one loop: an endless tween
        // would leave the sequence without an end.
        third.Append(tweens.Rotate(a, 90, 1).SetLoops(-1));
        EXPECT_TRUE(log.Contains("endless"));
    }
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    EXPECT_FLOAT_EQ(third.Duration(), 1) << "endless loops play once in a sequence";
    world.Step(0.75f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, TweenHandlesInsideASequenceFollowIt) {
    GameObject* a = Make("a");
    Tween inside = Lin(tweens.MoveX(a, 4, 1));
    Sequence s = tweens.NewSequence();
    s.AppendInterval(0.5f).Append(inside);
    inside.Complete();  // driven by the sequence: no effect
    inside.Pause();
    // At 1 the tween is 0.5 into its own second, so 2 shows that neither Complete nor Pause
    // touched it.
    world.Step(1);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    EXPECT_TRUE(inside.IsPlaying());
    s.Pause();
    EXPECT_FALSE(inside.IsPlaying());
    s.Play();
    inside.Kill();  // muted: the sequence runs on without it
    world.Step(1);
    EXPECT_FLOAT_EQ(a->position().x, 2);
    EXPECT_FALSE(s.IsActive());
}

// What the game waits for: neither an endless idle bounce nor scenery flying by itself counts,
// though both play.
TEST_F(SequenceTest, EndingCountLeavesOutEndlessLoopsAndAmbientScenery) {
    GameObject* bounce = Make("bounce");
    GameObject* bird = Make("bird");
    GameObject* piece = Make("piece");
    tweens.MoveY(bounce, 1, 1).SetLoops(-1, LoopType::Yoyo);
    Sequence flight = tweens.NewSequence();
    // A flight of finite length would count as ending; SetAmbient takes it out of EndingCount, but
    // not out of PlayingCount.
    flight.Append(tweens.MoveX(bird, 10, 5)).Append(tweens.MoveX(bird, 0, 5)).SetAmbient();
    EXPECT_EQ(tweens.PlayingCount(), 2);
    EXPECT_EQ(tweens.EndingCount(), 0);

    tweens.MoveX(piece, 3, 0.5f);
    EXPECT_EQ(tweens.EndingCount(), 1);
    world.Step(0.6f);
    EXPECT_EQ(tweens.EndingCount(), 0);
    EXPECT_EQ(tweens.PlayingCount(), 2);
}

}  // namespace
}  // namespace tween_test
