/*
 * Keeps a small component on a screen to remember that it is sliding out, since the object stays
 * active until the slide ends. CloseScreen raises the flag and starts a delayed hide; OpenScreen
 * stops a hide that is still pending, lowers the flag and slides the panel in again.
 */
#include "menu/screen_slides.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "scenes/kit/panels.h"

namespace bonbrio {

namespace {

// Remembers that its screen is on its way out, and hides it at the end of the slide.
class SlidingScreen : public platform::Component {
  public:
    bool closing = false;
    platform::RoutineHandle hide;

    platform::Routine _HideAfterSlide() {
        co_await platform::Seconds(kit::kSlideSeconds);
        closing = false;
        gameObject()->SetActive(false);
    }
};

SlidingScreen* Slides(platform::GameObject* screen) {
    auto* s = screen->GetComponent<SlidingScreen>();
    return s ? s : screen->AddComponent<SlidingScreen>();
}

}  // namespace

bool ScreenShowing(const platform::GameObject* screen) {
    if (!screen || !screen->activeSelf())
        return false;
    const auto* s = screen->GetComponent<SlidingScreen>();
    // An active screen without the component has not begun to close, so it counts as showing.
    return !s || !s->closing;
}

void OpenScreen(platform::GameObject* screen) {
    if (!screen || ScreenShowing(screen))
        return;
    SlidingScreen* s = Slides(screen);
    if (s->closing) {
        // Left running, the earlier hide would switch off the screen that has just been reopened.
        s->StopRoutine(s->hide);
        s->closing = false;
    }
    kit::SlideIn(screen, kit::kDropIn);
}

void CloseScreen(platform::GameObject* screen) {
    if (!ScreenShowing(screen))
        return;
    SlidingScreen* s = Slides(screen);
    s->closing = true;
    kit::SlideOut(screen, kit::kDropIn);
    s->hide = s->StartRoutine(s->_HideAfterSlide());
}

}  // namespace bonbrio
