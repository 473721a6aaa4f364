// Draw lists rendered offscreen in this process: placement (y up), letterbox bars, sprites,
// raw textures, clipping and text layout, on each offscreen path this machine has.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sprite_cache.h"
#include "support/temp_dir.h"

namespace platform::sdl {
namespace {

struct Rgba {
    int r, g, b, a;
};

class Pixels {
  public:
    explicit Pixels(SDL_Surface* s) : s_(s) {}
    ~Pixels() {
        if (s_)
            SDL_FreeSurface(s_);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    bool ok() const { return s_ != nullptr; }
    // (x, y) with y counted from the top, as the output has it.
    Rgba At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

  private:
    SDL_Surface* s_;
};

bool Near(Rgba a, Rgba b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string Show(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

SpriteHandle SandboxSprite(const std::string& name, Vec2 natural) {
    auto s = std::make_shared<Sprite>();
    s->path = "Sprites/Sandbox/" + name;
    s->file = std::string(BONBRIO_RESOURCE_DIR) + "/Sprites/Sandbox/" + name + ".svg";
    s->pixelSize = natural;
    return s;
}

DrawCommand RectCmd(Vec2 center, Vec2 size, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Rect;
    d.center = center;
    d.size = size;
    d.color = c;
    return d;
}

}  // namespace
// Names the renderer path in test listings.
void PrintTo(OffscreenTarget::Path path, std::ostream* os) {
    *os << (path == OffscreenTarget::Path::Software ? "software" : "any renderer");
}
namespace {

class FrameRendererTest : public ::testing::TestWithParam<OffscreenTarget::Path> {
  protected:
    void SetUp() override {
        std::ofstream(temp_.string() + "/square.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" "
               "viewBox=\"0 0 16 16\"><rect width=\"16\" height=\"16\" fill=\"#ffffff\"/></svg>";
        target_ = OffscreenTarget::Create(200, 300, GetParam());
        ASSERT_TRUE(target_) << "no offscreen renderer";
        renderer_ = std::make_unique<FrameRenderer>(target_->renderer());
    }
    // Renders the list for a 200 x 300 screen filling the whole target.
    std::unique_ptr<Pixels> Render(const DrawList& list, PixelRect area = {0, 0, 200, 300}) {
        renderer_->Draw(list, 200, 300, area);
        auto p = std::make_unique<Pixels>(target_->ReadPixels());
        EXPECT_TRUE(p->ok());
        return p;
    }
    TempDir dir_;
    std::filesystem::path temp_ = dir_.path();
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<FrameRenderer> renderer_;
};

TEST_P(FrameRendererTest, RectanglesLandWithYUpAndBlendInOrder) {
    DrawList list;
    list.clearColor = Color::Hex(0x102030);
    // Red square near the bottom left, half-transparent white over its right half.
    list.commands.push_back(RectCmd({30, 30}, {40, 40}, Color::Hex(0xff0000)));
    list.commands.push_back(RectCmd({45, 30}, {10, 40}, Color(1, 1, 1, 0.5f)));
    auto px = Render(list);
    EXPECT_TRUE(Near(px->At(20, 300 - 30), {255, 0, 0, 255})) << Show(px->At(20, 270));
    EXPECT_TRUE(Near(px->At(45, 300 - 30), {255, 128, 128, 255})) << Show(px->At(45, 270));
    // The top of the output is the top of the screen: nothing drawn there.
    EXPECT_TRUE(Near(px->At(20, 30), {0x10, 0x20, 0x30, 255})) << Show(px->At(20, 30));
}

TEST_P(FrameRendererTest, LetterboxBarsStayBlackAndTheListIsScaledIntoTheArea) {
    DrawList list;
    list.clearColor = Color::Hex(0x3366cc);
    // A 50 x 150 screen shown doubled in the middle of the output.
    list.commands.push_back(RectCmd({25, 75}, {20, 20}, Color::Hex(0x00ff00)));
    renderer_->Draw(list, 50, 150, {50, 0, 100, 300});
    Pixels px(target_->ReadPixels());
    ASSERT_TRUE(px.ok());
    EXPECT_TRUE(Near(px.At(10, 150), {0, 0, 0, 255})) << Show(px.At(10, 150));
    EXPECT_TRUE(Near(px.At(190, 150), {0, 0, 0, 255})) << Show(px.At(190, 150));
    EXPECT_TRUE(Near(px.At(60, 10), {0x33, 0x66, 0xcc, 255})) << Show(px.At(60, 10));
    // The 20-pixel square became 40 pixels wide around the output's centre.
    EXPECT_TRUE(Near(px.At(100 + 17, 150 - 17), {0, 255, 0, 255})) << Show(px.At(117, 133));
    EXPECT_TRUE(Near(px.At(100 + 23, 150), {0x33, 0x66, 0xcc, 255})) << Show(px.At(123, 150));
}

TEST_P(FrameRendererTest, ClipRectangleMasksCommands) {
    DrawList list;
    list.clearColor = Color::Black();
    DrawCommand big = RectCmd({100, 150}, {200, 300}, Color::White());
    big.clip = Rect{50, 100, 100, 50};  // screen pixels, y up
    list.commands.push_back(big);
    auto px = Render(list);
    EXPECT_TRUE(Near(px->At(100, 300 - 125), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(px->At(100, 300 - 160), {0, 0, 0, 255})) << Show(px->At(100, 140));
    EXPECT_TRUE(Near(px->At(40, 300 - 125), {0, 0, 0, 255}));
}

TEST_P(FrameRendererTest, RawTextureRowsRunTopToBottomAndUvPicksAPart) {
    auto tex = std::make_shared<Texture>();
    tex->width = 2;
    tex->height = 2;
    // Top row red, green; bottom row blue, white.
    tex->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    DrawList list;
    DrawCommand whole;
    whole.kind = DrawCommand::Kind::Texture;
    whole.texture = tex;
    whole.center = {50, 150};
    whole.size = {80, 80};
    list.commands.push_back(whole);
    DrawCommand part = whole;  // the bottom-right quarter only: white
    part.center = {150, 150};
    part.size = {40, 40};
    part.uv = Rect{0.5f, 0, 0.5f, 0.5f};
    list.commands.push_back(part);
    auto px = Render(list);
    EXPECT_TRUE(Near(px->At(25, 125), {255, 0, 0, 255}, 40)) << Show(px->At(25, 125));
    EXPECT_TRUE(Near(px->At(75, 125), {0, 255, 0, 255}, 40)) << Show(px->At(75, 125));
    EXPECT_TRUE(Near(px->At(25, 175), {0, 0, 255, 255}, 40)) << Show(px->At(25, 175));
    EXPECT_TRUE(Near(px->At(150, 150), {255, 255, 255, 255}, 40)) << Show(px->At(150, 150));

    // New pixels under a bumped version are uploaded again.
    tex->rgba[0] = 0;
    tex->rgba[2] = 255;  // top-left becomes magenta... minus red: blue
    ++tex->version;
    auto again = Render(list);
    EXPECT_TRUE(Near(again->At(25, 125), {0, 0, 255, 255}, 40)) << Show(again->At(25, 125));
}

TEST_P(FrameRendererTest, SvgSpriteIsDrawnTintedAndFlipped) {
    DrawList list;
    list.clearColor = Color::Black();
    DrawCommand star;
    star.kind = DrawCommand::Kind::Sprite;
    star.sprite = SandboxSprite("Star", {128, 128});
    star.center = {100, 150};
    star.size = {120, 120};
    list.commands.push_back(star);
    auto px = Render(list);
    const Rgba c = px->At(79, 174);  // the star's orange left leg
    EXPECT_GT(c.r, 200) << Show(c);
    EXPECT_GT(c.g, 150) << Show(c);
    EXPECT_LT(c.b, 120) << Show(c);
    EXPECT_TRUE(Near(px->At(100 - 58, 150 + 58), {0, 0, 0, 255}));  // outside the points

    // Upside down (flipY), the top point is at the bottom: the top centre is now empty.
    list.commands[0].flipY = true;
    list.commands[0].color = Color(0, 1, 0, 1);  // green tint removes red and blue
    auto flipped = Render(list);
    const Rgba top = flipped->At(100, 150 - 45), bottom = flipped->At(100, 150 + 45);
    EXPECT_TRUE(Near(top, {0, 0, 0, 255}, 20)) << Show(top);
    EXPECT_LT(bottom.r, 10) << Show(bottom);
    EXPECT_GT(bottom.g, 60) << Show(bottom);
}

// A dark tint darkens what lies behind by the tint's alpha, however dark the tint: black and
// near-black tints of an opaque picture, and the same picture drawn again with another tint.
TEST_P(FrameRendererTest, DarkTintsDimWhatLiesBehind) {
    DrawList list;
    list.clearColor = Color::White();
    DrawCommand dim;
    dim.kind = DrawCommand::Kind::Sprite;
    auto square = std::make_shared<Sprite>();
    square->path = "Sprites/Test/square";
    square->file = temp_.string() + "/square.svg";
    square->pixelSize = {16, 16};
    dim.sprite = square;
    dim.center = {100, 150};
    dim.size = {200, 300};
    const struct {
        Color tint;
        int expected;  // every channel of the white behind
    } cases[] = {{Color(0, 0, 0, 0.6f), 102},
                 {Color(0, 0, 0, 1), 0},
                 {Color(0.02f, 0.02f, 0.02f, 0.5f), 130},
                 {Color(1, 1, 1, 0.5f), 255},
                 {Color(0, 0, 0, 0.25f), 191}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tint.a);
        dim.color = c.tint;
        list.commands = {dim};
        auto px = Render(list);
        EXPECT_TRUE(Near(px->At(100, 150), {c.expected, c.expected, c.expected, 255}, 8))
            << Show(px->At(100, 150));
    }
}

TEST_P(FrameRendererTest, TextIsAlignedInsideItsRectangle) {
    auto inkColumns = [](const Pixels& p, int y0, int y1) {
        int minX = 1000, maxX = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                if (p.At(x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        return std::make_pair(minX, maxX);
    };
    DrawList list;
    list.clearColor = Color::Black();
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Hi";
    text.fontSize = 30;
    text.color = Color::White();
    text.rect = Rect{20, 200, 160, 60};  // output rows 40..100
    text.align = TextAlign::Left;
    list.commands.push_back(text);
    auto left = Render(list);
    auto [l0, l1] = inkColumns(*left, 0, 300);
    EXPECT_GE(l0, 20);
    EXPECT_LT(l0, 30);
    list.commands[0].align = TextAlign::Right;
    auto right = Render(list);
    auto [r0, r1] = inkColumns(*right, 0, 300);
    EXPECT_LE(r1, 180);
    EXPECT_GT(r1, 170);
    EXPECT_EQ(l1 - l0, r1 - r0);  // same glyphs, moved
    // Nothing outside the rectangle's rows.
    EXPECT_EQ(inkColumns(*right, 0, 40).second, -1);
    EXPECT_EQ(inkColumns(*right, 100, 300).second, -1);
}

// A picture that is not there (the resources' stand-in), whose file is gone or does not
// decode is a magenta square of the size asked for, logged once per file; what follows is
// still drawn.
TEST_P(FrameRendererTest, MissingOrBrokenPicturesAreMagentaSquaresLoggedOnce) {
    TempDir dir;
    const std::string broken = dir.File("broken.svg");
    { std::ofstream(broken) << "<svg this is not"; }
    auto gone = SandboxSprite("NoSuchPicture", {64, 64});
    auto bad = std::make_shared<Sprite>(*SandboxSprite("Broken", {64, 64}));
    bad->file = broken;
    auto stand = std::make_shared<Sprite>();
    stand->path = "Sprites/UI/not-drawn-yet";
    stand->missing = true;
    LogCapture log;
    DrawList list;
    const SpriteHandle sprites[] = {gone, bad, stand};
    for (int i = 0; i < 3; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = sprites[i];
        c.center = {40.0f + 60.0f * static_cast<float>(i), 150};
        c.size = {40, 40};
        list.commands.push_back(c);
    }
    list.commands.push_back(RectCmd({10, 10}, {10, 10}, Color::White()));
    Render(list);
    auto px = Render(list);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(px->At(40 + 60 * i, 150), {255, 0, 255, 255}))
            << Show(px->At(40 + 60 * i, 150));
        EXPECT_FALSE(Near(px->At(40 + 60 * i + 25, 150), {255, 0, 255, 255})) << "its size only";
    }
    EXPECT_TRUE(Near(px->At(10, 290), {255, 255, 255, 255}));  // later commands still drawn
    int lines = 0;
    for (const auto& l : log.lines())
        lines += l.find("NoSuchPicture") != std::string::npos ||
                 l.find("broken.svg") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one line per file, not one per frame";
}

INSTANTIATE_TEST_SUITE_P(Paths, FrameRendererTest,
                         ::testing::Values(OffscreenTarget::Path::Any,
                                           OffscreenTarget::Path::Software),
                         [](const auto& info) {
                             return info.param == OffscreenTarget::Path::Any ? "Default"
                                                                             : "Software";
                         });

TEST(Letterbox, FitsTheCanvasShapeCentred) {
    struct Case {
        int w, h;
        PixelRect want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact shape
        {1080, 960, {270, 0, 540, 960}},   // wide window: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall window: bars top and bottom
        {1081, 1921, {0, 0, 1081, 1921}},  // rounding keeps the shape within a pixel
        {1000, 1000, {218, 0, 563, 1000}}, {0, 960, {0, 0, 0, 0}},  // minimised
    };
    for (const auto& c : cases) {
        PixelRect r = FitCanvas(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsBecomeScreenPointsWithYUp) {
    const PixelRect area = FitCanvas(2160, 1920);  // bars of 540 each side
    // High-DPI: the window has half as many points as the drawable has pixels.
    const float ratio = 2;
    Vec2 bottomLeft = WindowToScreen({270, 960}, ratio, area);
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0);
    Vec2 topRight = WindowToScreen({810, 0}, ratio, area);
    EXPECT_FLOAT_EQ(topRight.x, 1080);
    EXPECT_FLOAT_EQ(topRight.y, 1920);
    Vec2 onBar = WindowToScreen({10, 480}, ratio, area);
    EXPECT_LT(onBar.x, 0);
}

TEST(RasterStep, RoundsUpByLessThanAnEighthOfAnOctave) {
    int previous = 0;
    for (float px = 1; px < 5000; px *= 1.01f) {
        const int s = RasterStep(px);
        EXPECT_GE(s, previous) << px;  // monotone: a growing sprite never shrinks its raster
        previous = s;
        if (px >= 8 && px <= 4096) {
            EXPECT_GE(s, px) << px;
            EXPECT_LE(s, px * 1.125f + 1) << px;
        }
        EXPECT_LE(s, 4096);
    }
    // Few distinct sizes per octave, so an animated scale reuses textures.
    std::set<int> sizes;
    for (float px = 128; px < 256; px += 0.5f)
        sizes.insert(RasterStep(px));
    EXPECT_LE(sizes.size(), 9u);
}

TEST(FontLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    SdlLibraries libs;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    TTF_Font* f = fonts.Get(24, false);
    ASSERT_NE(f, nullptr);
    const int wrap = 150;
    auto lines = fonts.Layout(f, "sugar candy lollipop caramel\nmint", wrap);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "mint");  // a newline always breaks
    std::string joined;
    for (const auto& l : lines) {
        EXPECT_LE(fonts.LineWidth(f, l), wrap) << l;
        joined += l + " ";
    }
    EXPECT_EQ(joined, "sugar candy lollipop caramel mint ");

    auto broken = fonts.Layout(f, "Supercalifragilisticexpialidocious", 100);
    ASSERT_GT(broken.size(), 1u);
    std::string whole;
    for (const auto& l : broken) {
        EXPECT_LE(fonts.LineWidth(f, l), 100) << l;
        whole += l;
    }
    EXPECT_EQ(whole, "Supercalifragilisticexpialidocious");

    // Measure agrees with the layout: two lines are higher than one, wider text is wider.
    Vec2 one = fonts.Measure("candy", 24, false, 0);
    Vec2 two = fonts.Measure("candy\ncandy", 24, false, 0);
    EXPECT_GT(two.y, one.y * 1.5f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_GT(fonts.Measure("candy", 24, true, 0).x, one.x);
}

}  // namespace
}  // namespace platform::sdl
