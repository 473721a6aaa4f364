// One offscreen SDL frame at 1080 x 1920: 300 textured sprites (SVG pieces as the board draws
// them) and 40 texts, on the accelerated path (SDL's offscreen driver: OpenGL through EGL) and
// on the software renderer. Caches are warm, as in a running game; the GPU is waited for by
// reading one pixel back.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/offscreen.h"

namespace {

using platform::Color;
using platform::DrawCommand;
using platform::DrawList;
using platform::Rect;
using platform::Sprite;
using platform::SpriteHandle;
using platform::sdl::FrameRenderer;
using platform::sdl::OffscreenTarget;

// Builds one fixed draw list and has a FrameRenderer draw it again and again into an offscreen
// target, timing each draw together with a one-pixel readback. Four thin entry points choose the
// renderer path and whether the sprites are tinted, then share the same setup and loop. The target
// comes first because its renderer is lent to the FrameRenderer, and one draw before the loop
// keeps first-use costs out of the timing.
constexpr int kW = 1080, kH = 1920;

DrawList MakeFrame(bool tinted) {
    std::vector<SpriteHandle> pieces;
    for (int k = 0; k < 6; ++k) {
        auto s = std::make_shared<Sprite>();
        s->path = "Sprites/Blocks/Block#" + std::to_string(k);
        s->file = std::string(BONBRIO_RESOURCE_DIR) + "/Sprites/Blocks/Block#" + std::to_string(k) +
                  ".svg";
        s->pixelSize = {128, 128};
        pieces.push_back(s);
    }
    DrawList list;
    list.clearColor = Color::Hex(0x2a1838);
    // Twenty rows of 15, cycling through the six pieces so that neighbours in the list differ in
    // texture. Sprite 299 falls in column 14 of row 19: centre 60 + 14 * 68 = 1012 and 200 + 19 *
    // 80 = 1720.
    for (int i = 0; i < 300; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = pieces[static_cast<std::size_t>(i % 6)];
        c.center = {60.0f + static_cast<float>(i % 15) * 68.0f,
                    200.0f + static_cast<float>(i / 15) * 80.0f};
        c.size = {110, 110};
        // Over a cycle of 20 sprites the second channel runs from 0.6 to 0.98 and the fourth from
        // 0.5 to 0.975. Untinted sprites keep the command's default colour.
        if (tinted)
            c.color = Color(1, 0.6f + 0.02f * static_cast<float>(i % 20), 1,
                            0.5f + 0.025f * static_cast<float>(i % 20));
        list.commands.push_back(c);
    }
    // Four columns by ten rows. The 40 strings all differ, and sizes step from 32 to 64, so one
    // cached text cannot serve for the rest.
    for (int i = 0; i < 40; ++i) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = i % 4 == 0 ? "Level " + std::to_string(i + 1) : "Score " + std::to_string(i * 250);
        t.fontSize = 32.0f + static_cast<float>(i % 5) * 8.0f;
        t.bold = i % 2 == 0;
        t.color = Color::White();
        t.outlineWidth = i % 3 == 0 ? 3.0f : 0.0f;
        t.rect = Rect{40.0f + static_cast<float>(i % 4) * 250.0f,
                      1700.0f - static_cast<float>(i / 4) * 160.0f, 240, 80};
        list.commands.push_back(t);
    }
    return list;
}

void Frame(benchmark::State& state, OffscreenTarget::Path path, bool tinted) {
    // SDL picks its driver when video starts, so the variable has to be set before the target is
    // created. A driver already named in the environment is kept.
    if (path == OffscreenTarget::Path::Any && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto target = OffscreenTarget::Create(kW, kH, path);
    if (!target) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    FrameRenderer renderer(target->renderer());
    const DrawList list = MakeFrame(tinted);
    renderer.Draw(list, kW, kH, {0, 0, kW, kH});  // fill the caches
    Uint32 pixel = 0;
    for (auto _ : state) {
        renderer.Draw(list, kW, kH, {0, 0, kW, kH});
        SDL_Rect one{kW / 2, kH / 2, 1, 1};
        // The last argument is the pitch in bytes: one RGBA32 pixel takes 4, just what the Uint32
        // holds.
        SDL_RenderReadPixels(target->renderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetLabel(target->rendererName());
}

void BM_SdlFrameAccelerated(benchmark::State& s) {
    Frame(s, OffscreenTarget::Path::Any, false);
}
void BM_SdlFrameAcceleratedTinted(benchmark::State& s) {
    Frame(s, OffscreenTarget::Path::Any, true);
}
void BM_SdlFrameSoftware(benchmark::State& s) {
    Frame(s, OffscreenTarget::Path::Software, false);
}
void BM_SdlFrameSoftwareTinted(benchmark::State& s) {
    Frame(s, OffscreenTarget::Path::Software, true);
}

BENCHMARK(BM_SdlFrameAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameAcceleratedTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameSoftwareTinted)->Unit(benchmark::kMillisecond);

}  // namespace
