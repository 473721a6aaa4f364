#pragma once
// The sandbox shown by `bonbrio` until the game's own scenes exist: sprites tweening with
// different easings and ping-pong loops, texts, a button that counts its presses, a scroll view
// and a star that reacts to taps. It exercises the whole engine layer in one screen.

#include <string>

#include "platform/core/component.h"

namespace platform {
class Button;
class Image;
class Text;
class World;
}  // namespace platform

namespace bonbrio {

inline constexpr const char* kSandboxScene = "Sandbox";

// Registers the scene "Sandbox" with the world's scene manager.
void RegisterSandboxScene(platform::World& world);

// Runs the sandbox's reactions: button presses, the back key, taps on the star.
class SandboxController : public platform::Component {
  public:
    platform::Ref<platform::Text> buttonLabel;
    platform::Ref<platform::Image> buttonImage;
    platform::Ref<platform::Text> status;
    platform::Ref<platform::GameObject> star;
    int presses = 0;
    int backs = 0;
    int starTaps = 0;

    void ButtonPress();
    void Start() override;
    void Update() override;

  private:
    void ShowStatus();
};

}  // namespace bonbrio
