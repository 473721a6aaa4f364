/*
 * Moves scenery without any input. Two of the components start an endless routine in Start: one
 * replays an animation after random waits, the other sends its object across the screen and back
 * as a tween sequence. The third turns its object in Update. Random waits and heights come from
 * the world's looks() source.
 */
#include "presentation/decorations.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"

namespace bonbrio {

void AnimRandomPlay::Start() {
    player_ = platform::Ref<platform::AnimationPlayer>(
        gameObject()->GetComponent<platform::AnimationPlayer>());
    StartRoutine(_PlayNowAndThen());
}

platform::Routine AnimRandomPlay::_PlayNowAndThen() {
    for (;;) {
        co_await platform::Seconds(world().looks().Range(kMinWaitSeconds, kMaxWaitSeconds));
        // Looked up after each wait, since the player may have been destroyed meanwhile; the
        // routine then just keeps waiting.
        if (platform::AnimationPlayer* player = player_.get()) {
            player->ClearTrack(0);
            player->SetAnimation(0, animationName, false);
        }
    }
}

void BirdMovement::Start() {
    const float width = static_cast<float>(world().screen().width);
    const float left = -kBeyondEdge, right = width + kBeyondEdge;
    // Despite their names, both fields hold x coordinates: a blue bird starts beyond the left
    // edge, any other beyond the right.
    startYPos = isBlue ? left : right;
    nextYPos = isBlue ? right : left;
    // A rest that was already set is kept.
    if (!restSeconds)
        restSeconds = world().looks().Range(kMinRestSeconds, kMaxRestSeconds);
    // Waiting beyond its edge, so the first flight comes in from outside like every other.
    gameObject()->SetPosition({startYPos, RandomHeight(), 0});
    StartRoutine(_FlyNowAndThen());
}

platform::Routine BirdMovement::_FlyNowAndThen() {
    for (;;) {
        Fly();
        // Fly only queues the tweens and returns, so this wait counts from take-off, not from
        // landing.
        co_await platform::Seconds(Period());
    }
}

void BirdMovement::Fly() {
    auto& tweens = platform::TweenManager::Of(world());
    platform::GameObject* o = gameObject();
    // Each leg gets half the time: a roundTripTime of 8 means 4 seconds out and 4 back. Both
    // heights are drawn now, when the sequence is built, not when a leg begins.
    const float half = roundTripTime / 2;
    platform::Ref<BirdMovement> self(this);
    platform::Sequence flight = tweens.NewSequence();
    flight.SetTarget(o).SetAmbient();
    flight.AppendCallback([self] {
        if (self)
            self->Face(true);
    });
    flight.Append(
        tweens.Move(o, {nextYPos, RandomHeight(), 0}, half).SetEase(platform::Ease::Linear));
    // Placed between the two moves, so the bird turns at the far edge, beyond the screen.
    flight.AppendCallback([self] {
        if (self)
            self->Face(false);
    });
    flight.Append(
        tweens.Move(o, {startYPos, RandomHeight(), 0}, half).SetEase(platform::Ease::Linear));
}

float BirdMovement::RandomHeight() const {
    const float height = static_cast<float>(world().screen().height);
    const float low = kHeightMargin, high = height - kHeightMargin;
    // A screen too short for both margins keeps its birds in the middle.
    if (high <= low)
        return height / 2;
    return world().looks().Range(low, high);
}

void BirdMovement::Face(bool forward) {
    // Half a turn about the vertical axis: a flat picture seen from behind is its mirror image.
    platform::Vec3 s = gameObject()->localScale();
    // Taking the absolute value first makes repeated calls harmless: a width of 2 or -2 becomes 2
    // forward and -2 backward, keeping its size.
    s.x = forward ? std::abs(s.x) : -std::abs(s.x);
    gameObject()->SetLocalScale(s);
}

void MillRotate::Update() {
    platform::GameObject* o = gameObject();
    // The step is not scaled by elapsed time, so the turning speed follows the frame rate.
    o->SetLocalRotation(o->localRotation() + kDegreesPerFrame);
}

}  // namespace bonbrio
