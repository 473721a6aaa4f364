/*
 * Checks how canvases scale to the window and which draw commands their graphics turn into. The
 * parameterised part compares scale, size and point conversion for several window shapes. The
 * fixture-based part builds small object trees, calls Draw() and reads the resulting command list,
 * whose order is back to front. Those expectations are in pixels: the fixture's canvas is drawn at
 * half scale with its centre at (270, 480), so lengths in canvas units are halved. The last test
 * measures text without a canvas.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// One window and the scale expected for it. The expected values follow (width / 1080)^(1 - match)
// * (height / 1920)^match, so a match of 0.5 gives the geometric mean: 1080x1080 has ratios 1 and
// 0.5625, whose mean is 0.75, not 0.78.
struct ScaleCase {
    int width, height;
    float match;
    float scale;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter
    // when a case fails.
    friend void PrintTo(const ScaleCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << ", match " << c.match;
    }
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FitsTheReferenceResolutionToTheWindow) {
    const ScaleCase& c = GetParam();
    World w;
    w.screen() = {c.width, c.height, 96};
    GameObject* o = w.CreateObject("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    // The size is in canvas units, so it grows as the scale shrinks: 540 pixels at scale 0.5 are
    // 1080 units.
    EXPECT_NEAR(canvas->size().x, c.width / c.scale, 1e-2);
    EXPECT_NEAR(canvas->size().y, c.height / c.scale, 1e-2);
    // The canvas covers the window: its centre is the screen's, its units are scale pixels.
    canvas->Layout();
    EXPECT_NEAR(o->position().x, c.width / 2.0f, 1e-3);
    EXPECT_NEAR(o->position().y, c.height / 2.0f, 1e-3);
    const Rect r = canvas->rectTransform()->worldRect();
    EXPECT_NEAR(r.x, 0, 1e-2);
    EXPECT_NEAR(r.width, static_cast<float>(c.width), 1e-2);
    EXPECT_NEAR(r.height, static_cast<float>(c.height), 1e-2);
    // Canvas points are measured from the centre, so the screen's origin maps to minus half the
    // size, (-540, -960) for a 540x960 window. Converting back must return to zero.
    const Vec2 p = canvas->ScreenToCanvasPoint({0, 0});
    EXPECT_NEAR(p.x, -canvas->size().x / 2, 1e-2);
    EXPECT_NEAR(canvas->CanvasToScreenPoint(p).y, 0, 1e-3);
}

// The generated names must be unique and hold only letters, digits and underscores. Multiplying
// the match by ten keeps 0.5 apart from 0 after the cast, as in 1080x1080_match5.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1},
                                           ScaleCase{540, 960, 0, 0.5f},
                                           ScaleCase{540, 960, 1, 0.5f},
                                           ScaleCase{1080, 1080, 0, 1},        // square, by width
                                           ScaleCase{1080, 1080, 1, 0.5625f},  // by height
                                           ScaleCase{1080, 1080, 0.5f, 0.75f},
                                           ScaleCase{1920, 1080, 0.5f, 1},  // landscape
                                           ScaleCase{1920, 1080, 1, 0.5625f},
                                           ScaleCase{720, 1600, 0, 2.0f / 3}),
                         [](const auto& info) {
                             // Match is 0, 0.5 or 1: by width, halfway, by height.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_match" +
                                    std::to_string(static_cast<int>(info.param.match * 10));
                         });

class CanvasDraw : public UiFixture {};

// Reduces a command list to text contents and sprite paths so that draw order can be compared at
// once. Commands other than text must carry a sprite, since its path is read without a check;
// plain rectangles and textures do not belong here.
std::vector<std::string> Names(const std::vector<DrawCommand>& cmds) {
    std::vector<std::string> out;
    for (auto& c : cmds)
        out.push_back(c.kind == DrawCommand::Kind::Text ? c.text : c.sprite->path);
    return out;
}

// Only the path is set, which is enough to recognise the sprite in a command.
SpriteHandle Pic(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    return s;
}

TEST_F(CanvasDraw, SiblingOrderWithinACanvasAndSortingOrderBetweenCanvases) {
    auto named = [&](const std::string& n, GameObject* parent) {
        Image* img = Box(n, parent, {0, 0}, {100, 100});
        img->sprite = Pic(n);
        return img;
    };
    Image* panel = named("panel", nullptr);
    named("a", panel->gameObject());
    Image* b = named("b", panel->gameObject());
    named("top", nullptr);
    GameObject* second = w.CreateObject("Popup Canvas");
    auto* popup = second->AddComponent<Canvas>();
    named("popup", second);
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"panel", "a", "b", "top", "popup"}));

    // Moving b swaps it with its sibling a but keeps both above their parent panel. The negative
    // sorting order puts the popup canvas below the fixture's, although it was made later.
    b->gameObject()->SetAsFirstSibling();
    popup->sortingOrder = -1;
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"popup", "panel", "b", "a", "top"}));

    // Switching off the panel also removes its children a and b, so top is all that remains.
    panel->gameObject()->SetActive(false);
    second->SetActive(false);
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"top"}));
}

// Which canvases are screen canvases, and their order, follow the tree as it stands now, not
// the order the canvases were made in.
TEST_F(CanvasDraw, ScreenCanvasesAreTheTopEnabledCanvasesInTreeOrder) {
    auto named = [&](const std::string& n, GameObject* parent) {
        Box(n, parent, {0, 0}, {100, 100})->sprite = Pic(n);
    };
    named("first", nullptr);
    GameObject* later = w.CreateObject("Later Canvas");
    later->AddComponent<Canvas>();
    named("later", later);
    GameObject* inner = CreateUiObject(w, "Inner Canvas", canvasObject);
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    named("inner", inner);
    GameObject* off = w.CreateObject("Off");
    off->SetActive(false);
    GameObject* hidden = w.CreateObject("Hidden Canvas", off);
    hidden->AddComponent<Canvas>();
    named("hidden", hidden);
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"first", "inner", "later"}))
        << "a canvas inside another draws as part of it, once";
    // The inner canvas is left out because an enabled canvas encloses it, the hidden one because
    // its parent is inactive.
    EXPECT_EQ(ScreenCanvases(w), (std::vector<Canvas*>{canvas, later->GetComponent<Canvas>()}));

    later->SetAsFirstSibling();
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"later", "first", "inner"}));

    // Disabling the component leaves its object active, so the inner canvas is still reachable and
    // moves up to the top level, while the image named first loses its canvas and stops drawing.
    canvas->SetEnabled(false);
    off->SetActive(true);
    EXPECT_EQ(ScreenCanvases(w), (std::vector<Canvas*>{later->GetComponent<Canvas>(), innerCanvas,
                                                       hidden->GetComponent<Canvas>()}))
        << "with the outer canvas off the inner one stands alone";

    w.Destroy(later);
    Step();
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"inner", "hidden"}));
}

TEST_F(CanvasDraw, QuadsInPixelsWithColourAndGroupOpacity) {
    Image* img = Box("Icon", nullptr, {100, -200}, {300, 100});
    img->sprite = Pic("icon");
    img->color = Color{1, 0, 0, 0.8f};
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Sprite);
    // Half scale from the centre: 100 units right become 50 pixels and 200 units down become 100
    // pixels, giving (320, 380). Screen y therefore grows upwards, like canvas y.
    EXPECT_NEAR(cmds[0].center.x, 270 + 50, 1e-3);
    EXPECT_NEAR(cmds[0].center.y, 480 - 100, 1e-3);
    EXPECT_NEAR(cmds[0].size.x, 150, 1e-3);
    EXPECT_NEAR(cmds[0].size.y, 50, 1e-3);
    // The image's own alpha times that of the group on the canvas: 0.8 * 0.5.
    EXPECT_NEAR(cmds[0].color.a, 0.4f, 1e-5);
    EXPECT_FALSE(cmds[0].clip.has_value());

    // Colour tweens reach the graphic through its tween target; at zero opacity it is not drawn.
    ColorTarget* target = img;
    target->SetTweenColor(target->TweenColor().WithAlpha(0));
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDraw, FilledImageDrawsItsShare) {
    Image* bar = Box("Bar", nullptr, {0, 0}, {400, 40});
    bar->sprite = Pic("bar");
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(cmds[0].size.x, 50, 1e-3);                // a quarter of 200 px
    EXPECT_NEAR(cmds[0].center.x, 270 - 100 + 25, 1e-3);  // from the left end
    EXPECT_NEAR(cmds[0].uv.width, 0.25f, 1e-6);
    // Origin 1 fills from the right end. The bar spans 170 to 370 pixels, so the last quarter is
    // centred at 345 and samples the texture from 0.75 on.
    bar->fillOrigin = 1;
    cmds = Draw();
    EXPECT_NEAR(cmds[0].center.x, 270 + 100 - 25, 1e-3);
    EXPECT_NEAR(cmds[0].uv.x, 0.75f, 1e-6);
    bar->fillAmount = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDraw, TextsInPixelsWithOutline) {
    Image* holder = Box("Holder", nullptr, {0, 0}, {400, 100});
    auto* text = holder->gameObject()->AddComponent<Text>();
    // Disables the image component alone; the object stays active, so the text added to it still
    // draws.
    holder->SetEnabled(false);  // only the text draws
    text->text = "Level 7";
    text->fontSize = 60;
    text->bold = true;
    text->alignment = TextAlign::Left;
    auto* outline = holder->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color::Hex(0xff66aa);
    outline->effectDistance = {4, -4};
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Text);
    EXPECT_FLOAT_EQ(cmds[0].fontSize, 30);
    // The 400x100 box becomes 200x50 pixels, and its corner lies half of that from the centre: 270
    // - 100 and 480 - 25. Font size and outline distance are halved in the same way.
    EXPECT_EQ(cmds[0].rect, (Rect{170, 455, 200, 50}));
    EXPECT_TRUE(cmds[0].bold);
    EXPECT_EQ(cmds[0].align, TextAlign::Left);
    EXPECT_EQ(cmds[0].outlineColor, Color::Hex(0xff66aa));
    EXPECT_FLOAT_EQ(cmds[0].outlineWidth, 2);
}

TEST_F(CanvasDraw, MaskClipsAndCullsItsChildren) {
    Image* view = Box("Viewport", nullptr, {0, 0}, {400, 400});
    view->sprite = Pic("viewport");
    view->gameObject()->AddComponent<RectMask>();
    // Spans 50 to 250 units above the centre while the mask ends at 200, so it is partly visible:
    // it must be drawn and carry a clip.
    Image* inside = Box("inside", view->gameObject(), {0, 150}, {100, 200});
    inside->sprite = Pic("inside");
    // Starts at 650 units, wholly beyond the mask, so it yields no command at all.
    Image* outside = Box("outside", view->gameObject(), {0, 700}, {100, 100});
    outside->sprite = Pic("outside");
    auto cmds = Draw();
    ASSERT_EQ(Names(cmds), (std::vector<std::string>{"viewport", "inside"}));
    EXPECT_FALSE(cmds[0].clip.has_value()) << "a mask does not clip its own graphic";
    ASSERT_TRUE(cmds[1].clip.has_value());
    EXPECT_EQ(*cmds[1].clip, (Rect{170, 380, 200, 200}));
}

TEST_F(CanvasDraw, RawImageShowsItsTexture) {
    GameObject* o = CreateUiObject(w, "Avatar", canvasObject);
    auto* raw = o->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture>();
    raw->texture->width = raw->texture->height = 122;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Texture);
    EXPECT_EQ(cmds[0].texture, raw->texture);
    // Without a texture the graphic still draws, as a plain rectangle.
    raw->texture = nullptr;
    EXPECT_EQ(Draw()[0].kind, DrawCommand::Kind::Rect);
}

TEST(TextMeasure, ApproximationWrapsAtWordsAndLines) {
    const TextMeasurer& m = CurrentTextMeasurer();
    const Vec2 one = m.Measure("Sweet", 40, false, 0);
    EXPECT_GT(one.x, 0);
    EXPECT_FLOAT_EQ(one.y, m.LineHeight(40));
    EXPECT_GT(m.Measure("Sweet", 40, true, 0).x, one.x) << "bold is wider";
    EXPECT_FLOAT_EQ(m.Measure("a\nb", 40, false, 0).y, 2 * m.LineHeight(40));
    // One and a half words of width hold one word but not two, so three words take three lines.
    const Vec2 wrapped = m.Measure("Sweet Sweet Sweet", 40, false, one.x * 1.5f);
    EXPECT_FLOAT_EQ(wrapped.y, 3 * m.LineHeight(40));
    EXPECT_LE(wrapped.x, one.x * 1.5f);
    EXPECT_EQ(m.Measure("", 40, false, 0), (Vec2{0, 0}));
}

}  // namespace
