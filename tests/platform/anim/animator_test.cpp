/*
 * Drives an Animator through a four-state graph and checks the current state, the trigger flags
 * and the object's x position. Each clip pins x to its own number, so X() tells which clip is
 * applied, and a value between two numbers shows a mix. Triggers and Play only ask for a change of
 * state; world.Step advances the animation, so the tests step once to settle in Idle and again
 * after setting a trigger.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

AnimationClip HoldX(const std::string& name, float duration, float x, bool loop) {
    AnimationClip c(name, duration, loop);
    c.Position("", {{0, {x, 0, 0}}});
    return c;
}

struct AnimatorTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("booster");
    Animator* animator = obj->AddComponent<Animator>();

    // The graph covers three ways for a non-looping state to end: Start returns to the default,
    // Open goes on to Close, and Close has no way on and holds. Idle is added first and is the
    // state the tests expect to start in.
    AnimatorTest() {
        animator->AddState("Idle", HoldX("idle", 1, 0, true));
        animator->AddState("Start", HoldX("fire", 0.5f, 1, false)).exitToDefault = true;
        animator->AddState("Close", HoldX("close", 0.5f, 2, false));
        animator->AddState("Open", HoldX("open", 0.5f, 3, false)).next = "Close";
        animator->AddAnyStateTransition("Start", "Start");
        animator->AddTransition("Idle", "Close", "Close");
        animator->AddTransition("Idle", "Open", "Open");
    }
    float X() const { return obj->localPosition().x; }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndTriggersSwitchStates) {
    EXPECT_EQ(animator->player(), obj->GetComponent<AnimationPlayer>());
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->player()->CurrentAnimationName(0), "idle");

    animator->SetTrigger("Start");
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Start");
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FALSE(animator->IsTriggerSet("Start")) << "used up by the transition";

    // A non-looping state with exitToDefault goes back when its animation ends.
    world.Step(0.45f);
    // The step that takes the trigger already plays 0.1 s of the new state, so 0.1 + 0.45 = 0.55 s
    // is past the 0.5 s clip.
    EXPECT_EQ(animator->currentState(), "Idle");
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimatorTest, RemovedPlayerIsNeverUsedAgain) {
    world.Step(0.1f);
    Ref<AnimationPlayer> first(animator->player());
    world.Destroy(first.get());
    world.Step(0.1f);
    ASSERT_FALSE(first);
    animator->SetTrigger("Start");
    LogCapture log;
    world.Step(0.1f);  // the gone player must not be touched
    AnimationPlayer* now = animator->player();
    ASSERT_NE(now, nullptr) << "a missing player is added again";
    EXPECT_EQ(now, obj->GetComponent<AnimationPlayer>());
    EXPECT_EQ(animator->currentState(), "Start");
    // The state still changes to Start although its clip cannot be played; the log line naming the
    // clip is the sign of that.
    EXPECT_TRUE(log.Contains("fire")) << "the new player does not know the old one's animations";
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
    world.Step(0.1f);
    animator->SetTrigger("Start");
    world.Step(0.1f);
    animator->SetTrigger("Close");  // only Idle leads to Close
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Start");
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    // Start has now run 0.1 + 0.1 + 0.4 = 0.6 s, beyond its 0.5 s. The exit takes this frame, so
    // Close needs one more step.
    world.Step(0.4f);  // back to Idle; the waiting trigger fires on the next frame
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Close");

    // A non-looping state without a way on holds its last frame.
    world.Step(2);
    EXPECT_EQ(animator->currentState(), "Close");
    EXPECT_FLOAT_EQ(X(), 2);

    animator->SetTrigger("Close");
    animator->ResetTrigger("Close");
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, AnyStateComesFirstAndNextChains) {
    world.Step(0.1f);
    animator->SetTrigger("Open");
    animator->SetTrigger("Start");
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Start") << "any-state transitions are tried first";
    EXPECT_TRUE(animator->IsTriggerSet("Open"));
    animator->ResetTrigger("Open");

    animator->Play("Open");
    // Open lasts 0.5 s, so a single step of 0.6 s must carry the animator over its end and into
    // Close.
    world.Step(0.6f);
    EXPECT_EQ(animator->currentState(), "Close") << "Open goes on to its next state";
}

TEST_F(AnimatorTest, EnablingAgainStartsOverFromTheDefault) {
    world.Step(0.1f);
    animator->SetTrigger("Close");
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Close");
    obj->SetActive(false);
    animator->SetTrigger("Start");  // set while hidden, forgotten on show
    obj->SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Start"));
}

TEST_F(AnimatorTest, TransitionMixAndUnknownStates) {
    // The arguments are the state to leave, the trigger, the state to enter and the mix time.
    // After 0.1 s of a 0.2 s mix the weight is one half: 0 * 0.5 + 2 * 0.5 = 1.
    animator->AddTransition("Idle", "Slow", "Close", 0.2f);
    world.Step(0.1f);
    animator->SetTrigger("Slow");
    world.Step(0.1f);
    EXPECT_NEAR(X(), 1, 1e-5) << "half-way from idle (0) to close (2)";

    LogCapture log;
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(animator->currentState(), "Close");
}

}  // namespace
