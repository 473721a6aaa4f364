#pragma once
// Screens that show one panel over the scene: a layer over the whole canvas that dims what lies
// below and takes the pointer from it, and the panel over that layer. Panels come and go by
// sliding along one axis of the canvas while they fade; the dimming layer fades with them.
//
//   kit::Panel offer = kit::UiPanel(canvas, "OfferScreen", {"Sprites/UI/overlay", ...});
//   kit::SlideIn(offer.screen, kit::kDropIn);
//   ...
//   kit::SlideOut(offer.screen, kit::kDropIn);
//   co_await platform::Seconds(kit::kSlideSeconds);  // then hide the screen

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace bonbrio::kit {

// The children of a screen: the layer that dims with the slides (named "Dim" instead when it
// stays dim) and the panel.
inline constexpr const char* kOverlayName = "Overlay";
inline constexpr const char* kPanelName = "BG";
// How dark the layer is while the panel shows, and how long a slide takes.
inline constexpr float kDimAlpha = 0.6f;
inline constexpr float kSlideSeconds = 0.8f;

enum class Dimming {
    WithSlides,  // clear until the panel slides in, cleared as it slides out
    Always,      // dim while the screen shows: panels come and go over a scene that stays dim
};

struct PanelLook {
    std::string layerPicture;  // drawn black
    std::string picture;       // the panel's
    platform::Vec2 size;       // canvas units
    platform::Vec2 at;         // the panel's anchored position until a slide moves it
    Dimming dimming = Dimming::WithSlides;
};

struct Panel {
    platform::GameObject* screen;
    platform::GameObject* panel;  // fades as a whole: its canvas group comes first
};

// A screen filling the canvas, shown at once; hide it until it is wanted.
Panel UiPanel(platform::GameObject* canvas, const std::string& name, const PanelLook& look);

// A panel's way along one axis: it comes in from `from` and leaves to `to`, both measured from
// its place (anchored position 0 on that axis).
struct Slide {
    bool horizontal;
    float from;
    float to;
};
inline constexpr Slide kDropIn{false, 500, 500};       // from above, and back up
inline constexpr Slide kSweepAcross{true, -500, 500};  // in from the left, out to the right

// Shows the screen and brings its panel from `slide.from` to its place over kSlideSeconds,
// overshooting a little; the panel fades in quickly, the layer dims. Both slides leave a screen
// that is gone (null) alone.
void SlideIn(platform::GameObject* screen, const Slide& slide);
// Takes the panel to `slide.to` over kSlideSeconds, backing up a little first; the panel fades
// at the end and the layer clears. The screen stays shown: hide it when the slide is over.
void SlideOut(platform::GameObject* screen, const Slide& slide);

}  // namespace bonbrio::kit
