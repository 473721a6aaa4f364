#pragma once
// One level's button on the map. When the map starts it shows the level's state: won (its
// stars), the current level (marked, the map centred on it, the avatar above it) or not yet
// reached (locked). The button of the level a win just unlocked walks the avatar there, and
// after a win's continue it opens the next level's start screen by itself.

#include <array>

#include "platform/core/component.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"

namespace platform {
class Button;
class Image;
class Outline;
}  // namespace platform

namespace bonbrio {

class LevelButtonScript : public platform::Component {
  public:
    enum class Look { Won, Current, Locked };

    static constexpr float kAvatarRise = 210;  // canvas units above the button
    static constexpr float kWalkDelay = 1;
    static constexpr float kWalkSeconds = 1;
    static constexpr float kWalkRest = 0.5f;
    static constexpr float kScrollHold = 2.5f;
    static constexpr float kContinueAfterWalk = 2.5f;
    static constexpr float kContinueAfterReplay = 1;
    static constexpr platform::Vec2 kMarkerOffset{-6, 15};

    int levelNo = 1;
    platform::SpriteHandle notPassedSprite;
    std::array<platform::SpriteHandle, 4> starSprites;  // 0 also for the current level
    platform::Color outlineColorPink = platform::Color::Hex(0xd8327c);
    platform::Ref<platform::GameObject> avatar;           // shared by all buttons
    platform::Ref<platform::GameObject> activeLevelAnim;  // shared

    Look look() const { return look_; }

    // Walks the avatar from where it stands to above this button.
    void ChangeAvatarPosition();

    void Start() override;

  private:
    platform::Routine _OpenNewLevelStartScreen();
    platform::Vec3 AvatarSpot(float scale) const;

    platform::Image* image_ = nullptr;
    platform::Outline* textOutline_ = nullptr;
    platform::Button* button_ = nullptr;
    Look look_ = Look::Locked;
};

}  // namespace bonbrio
