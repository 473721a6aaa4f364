/*
 * Builds a screen from a dimming layer and a panel, and slides that panel in and out. The slides
 * receive only the screen and find its two children by name, so UiPanel and the slides have to use
 * the same names. Movement and fading are handed to the tween manager and both slides return at
 * once; the caller waits kSlideSeconds before hiding the screen.
 */
#include "scenes/kit/panels.h"

#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/widgets.h"

namespace bonbrio::kit {

using platform::Ease;
using platform::GameObject;

namespace {

constexpr float kPanelFadeSeconds = 0.2f;
constexpr float kLayerFadeSeconds = 0.5f;

// The panel's opacity as a whole (its canvas group), or that of its one graphic.
void SetAlpha(GameObject* o, float alpha) {
    // The canvas group wins over the graphic, since it fades the panel's contents as well as its
    // own picture.
    if (auto* group = o->GetComponent<platform::CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    if (auto* graphic = o->GetComponent<platform::Graphic>())
        graphic->color.a = alpha;
}

platform::Tween MoveAlong(GameObject* panel, const Slide& slide, float to) {
    platform::TweenManager& tweens = platform::Tweens();
    return slide.horizontal ? tweens.AnchoredMoveX(panel, to, kSlideSeconds)
                            : tweens.AnchoredMoveY(panel, to, kSlideSeconds);
}

}  // namespace

Panel UiPanel(GameObject* canvas, const std::string& name, const PanelLook& look) {
    GameObject* screen = UiObject(canvas, name, {0, 0}, {0, 0}, Anchor::Stretch());
    // A layer that stays dim starts at kDimAlpha and is named "Dim", so the slides, which look for
    // kOverlayName, do not find it and leave its opacity alone.
    const bool always = look.dimming == Dimming::Always;
    platform::Image* layer = UiImage(screen, always ? "Dim" : kOverlayName, look.layerPicture,
                                     {0, 0}, {0, 0}, Anchor::Stretch(), true);
    layer->color = platform::Color::Black().WithAlpha(always ? kDimAlpha : 0);

    GameObject* panel = UiObject(screen, kPanelName, look.at, look.size);
    panel->AddComponent<platform::CanvasGroup>();
    auto* image = panel->AddComponent<platform::Image>();
    if (!look.picture.empty())
        image->sprite = platform::GetResources().LoadSprite(look.picture);
    image->raycastTarget = true;
    return {screen, panel};
}

void SlideIn(GameObject* screen, const Slide& slide) {
    if (!screen)
        return;
    GameObject* layer = screen->Find(kOverlayName);
    GameObject* panel = screen->Find(kPanelName);
    // Cleared before the screen is shown, so the panel is not seen at full opacity in its old
    // position.
    if (panel)
        SetAlpha(panel, 0);
    screen->SetActive(true);
    platform::TweenManager& tweens = platform::Tweens();
    if (layer)
        tweens.Fade(layer, kDimAlpha, kLayerFadeSeconds);
    if (!panel)
        return;
    // Only the sliding axis is set: kDropIn starts the panel at y = 500 and keeps its x,
    // kSweepAcross starts it at x = -500 and keeps its y.
    if (auto* rect = panel->GetComponent<platform::RectTransform>()) {
        const platform::Vec2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition(slide.horizontal ? platform::Vec2{slide.from, p.y}
                                                   : platform::Vec2{p.x, slide.from});
    }
    tweens.Fade(panel, 1, kPanelFadeSeconds);
    // The target is 0 on the sliding axis, whatever position the panel was built with.
    MoveAlong(panel, slide, 0).SetEase(Ease::OutBack);
}

void SlideOut(GameObject* screen, const Slide& slide) {
    if (!screen)
        return;
    GameObject* layer = screen->Find(kOverlayName);
    GameObject* panel = screen->Find(kPanelName);
    platform::TweenManager& tweens = platform::Tweens();
    if (layer)
        tweens.Fade(layer, 0, kLayerFadeSeconds);
    if (!panel)
        return;
    // Gone from view before the fade ends it.
    tweens.Fade(panel, 0, kPanelFadeSeconds).SetDelay(kSlideSeconds - kPanelFadeSeconds);
    // The fade waits 0.8 - 0.2 = 0.6 seconds and then takes 0.2, so it ends together with this
    // move.
    MoveAlong(panel, slide, slide.to).SetEase(Ease::InBack);
}

}  // namespace bonbrio::kit
