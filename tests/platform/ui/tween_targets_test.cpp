/*
 * Checks that tweens started on a GameObject reach its UI components: fades and colours the Image
 * or Text, anchored moves the RectTransform. Each test starts its tweens, steps frames and reads
 * the components.
 */
#include <gtest/gtest.h>

#include "platform/tween/tween_manager.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

class UiTweens : public UiFixture {
  protected:
    UiTweens() { tweens = &TweenManager::Of(w); }
    TweenManager* tweens;
};

TEST_F(UiTweens, FadeReachesTheImageAndAnchoredMoveTheRectangle) {
    Image* img = Box("Hint", nullptr, {0, 0}, {100, 100});
    img->color = Color{1, 0.5f, 0, 1};
    tweens->Fade(img->gameObject(), 0, 0.5f);
    tweens->AnchoredMoveY(img->gameObject(), 300, 0.5f);
    // 15 frames are 0.25 s, half of the tween, so both values must lie strictly between their
    // ends. The 20 frames below pass 0.5 s.
    Step(15);
    EXPECT_GT(img->color.a, 0);
    EXPECT_LT(img->color.a, 1);
    EXPECT_EQ(img->color.r, 1) << "a fade keeps the colour";
    const float mid = img->rectTransform()->anchoredPosition().y;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 300);
    Step(20);
    EXPECT_NEAR(img->color.a, 0, 1e-6);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(img->gameObject()->position().y, 480 + 150, 1e-3);
    EXPECT_TRUE(Draw().empty()) << "fully faded";
}

TEST_F(UiTweens, TextColourTween) {
    GameObject* o = CreateUiObject(w, "Points", canvasObject);
    auto* text = o->AddComponent<Text>();
    text->text = "+250";
    tweens->Color(o, Color{0, 1, 0, 0.1f}, 0.4f);
    // 30 frames are 0.5 s, past the tween's 0.4 s.
    Step(30);
    EXPECT_NEAR(text->color.r, 0, 1e-6);
    EXPECT_NEAR(text->color.g, 1, 1e-6);
    EXPECT_NEAR(text->color.a, 0.1f, 1e-6);
}

}  // namespace
