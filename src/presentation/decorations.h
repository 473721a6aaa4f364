#pragma once
// The small self-running decorations of the map: characters that twitch now and then, birds
// that cross the screen and come back, and windmills that turn. Their random draws come from
// the world's looks stream, so they never change what a play does.

#include <optional>
#include <string>

#include "platform/anim/animation_player.h"
#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/routine.h"

namespace bonbrio {

// Plays the object's animation `animationName` once after a random wait, again and again, so
// characters beside each other twitch at unrelated moments.
class AnimRandomPlay : public platform::Component {
  public:
    static constexpr float kMinWaitSeconds = 3;
    static constexpr float kMaxWaitSeconds = 10;

    std::string animationName = "animation";

    void Start() override;

  private:
    platform::Routine _PlayNowAndThen();
    platform::Ref<platform::AnimationPlayer> player_;
};

// A bird on the screen's canvas: flies across the screen in screen pixels (from just beyond one
// edge to just beyond the other, at a random height), turns about and flies back, then rests
// before the next flight. A blue bird sets out to the right, any other to the left.
class BirdMovement : public platform::Component {
  public:
    static constexpr float kBeyondEdge = 100;    // pixels beyond the screen's side edges
    static constexpr float kHeightMargin = 200;  // pixels kept free at the top and bottom
    static constexpr float kMinRestSeconds = 3;
    static constexpr float kMaxRestSeconds = 5;

    bool isBlue = false;
    float roundTripTime = 10;  // seconds there and back
    // The two horizontal end points of a flight (screen pixels), the start one first; set when
    // the bird starts.
    float startYPos = 0;
    float nextYPos = 0;
    // Seconds between the end of one flight and the start of the next; drawn once in
    // [kMinRestSeconds, kMaxRestSeconds] when the bird starts, unless given.
    std::optional<float> restSeconds;

    void Start() override;
    // From the start of one flight to the start of the next.
    float Period() const { return roundTripTime + restSeconds.value_or(0); }

  private:
    platform::Routine _FlyNowAndThen();
    void Fly();
    float RandomHeight() const;
    void Face(bool forward);
};

// Turns its object clockwise by a fixed step every frame (so the speed follows the frame rate).
class MillRotate : public platform::Component {
  public:
    static constexpr float kDegreesPerFrame = -1.5f;

    void Update() override;
};

}  // namespace bonbrio
