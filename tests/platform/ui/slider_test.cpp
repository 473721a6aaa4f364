/*
 * Drives a Slider with pointer events and setters, and checks its value, its fill and what its
 * listeners hear. The bar is 200 px wide on screen and the maximum is 10, so a fraction f along it
 * stands for 10 * f.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// A 400-unit bar at the canvas centre with a fill area, a fill and a handle.
class SliderTest : public UiFixture {
  protected:
    // The listener comes after SetMaxValue(10), so heard holds nothing from that call. The fill
    // has no size of its own; its width comes from the anchors the slider sets.
    SliderTest() {
        Image* bg = Box("Score Bar", nullptr, {0, 0}, {400, 40});
        slider = bg->gameObject()->AddComponent<Slider>();
        GameObject* area = CreateUiObject(w, "Fill Area", bg->gameObject());
        area->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        area->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        Image* fillImage = Box("Fill", area, {0, 0}, {0, 0});
        fill = fillImage->rectTransform();
        slider->fillRect = fill;
        slider->SetMaxValue(10);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        Step();
    }
    Vec2 AtFraction(float f) { return Screen({-200 + 400 * f, 0}); }
    Slider* slider;
    RectTransform* fill;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    Down(AtFraction(0.25f));
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3);
    MoveTo(AtFraction(0.75f));
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3);
    MoveTo(AtFraction(1.5f));  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Up(AtFraction(1.5f));
    // Press and two moves make three calls; the release at the same spot adds none.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 10);
}

TEST_F(SliderTest, FillFollowsTheValue) {
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.4f);
    const Rect r = fill->worldRect();
    EXPECT_NEAR(r.x, 270 - 100, 1e-3);
    EXPECT_NEAR(r.width, 80, 1e-3);  // 40% of 200 px
    // A smaller maximum clamps the value and tells the listeners.
    slider->SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    // SetValue(4) is heard first, then the clamp to 2, which fills the bar.
    EXPECT_EQ(heard, (std::vector<float>{4, 2}));
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SliderTest, WholeNumbersAndNotInteractable) {
    slider->SetWholeNumbers(true);
    // 0.33 of 10 is 3.3, which rounds to 3.
    Down(AtFraction(0.33f));
    Up(AtFraction(0.33f));
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetInteractable(false);
    // Would give 9 if the press were accepted.
    Down(AtFraction(0.9f));
    Up(AtFraction(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

}  // namespace
