/*
 * Makes a drawing target that is not shown on screen and saves its picture as a PNG. Create tries
 * an accelerated renderer with a target texture where that is allowed, and otherwise a software
 * renderer on a memory surface. Either way the result is read back through renderer_, so
 * ReadPixels and SavePng need not know which was made. The PNG is encoded in memory first and then
 * written in one go.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/output_file.h"

namespace platform::sdl {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, Path path) {
    if (width <= 0 || height <= 0) {
        Log("Offscreen: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget(width, height));
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The accelerated way is taken only when the caller leaves the choice open, the environment
    // names SDL's offscreen driver and software is not preferred.
    const bool windowed = path == Path::Any && driver && std::strcmp(driver, "offscreen") == 0 &&
                          !PreferSoftwareRenderer();
    if (windowed && t->OpenWindowed())
        return t;
    // Also the fallback after a failed OpenWindowed, which leaves the object as empty as it found
    // it.
    if (t->OpenSoftware())
        return t;
    return nullptr;
}

bool OffscreenTarget::OpenWindowed() {
    video_ = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO);
    if (!video_->ok()) {
        video_.reset();
        return false;
    }
    window_ = SDL_CreateWindow("bonbrio", 0, 0, width_, height_, SDL_WINDOW_HIDDEN);
    if (window_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    width_, height_);
    // Each step above runs only if the one before it worked, so this one test covers them all. The
    // texture stays bound as the target, so later drawing and reading go to it.
    if (target_ && SDL_SetRenderTarget(renderer_, target_) == 0)
        return true;
    if (target_)
        SDL_DestroyTexture(target_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    // Cleared so that the destructor does not free them again, and because OpenSoftware judges its
    // success by renderer_, where a stale pointer would pass for a new one.
    target_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    video_.reset();
    return false;
}

bool OffscreenTarget::OpenSoftware() {
    video_ = std::make_unique<SdlLibraries>();
    // The renderer draws straight into this memory, so no window is needed.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log(std::string("Offscreen: cannot make a software renderer (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

// Textures go before their renderer, and the renderer before the window or surface it draws on.
OffscreenTarget::~OffscreenTarget() {
    if (target_)
        SDL_DestroyTexture(target_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

std::string OffscreenTarget::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        return info.name;
    return {};
}

// The caller owns the returned surface and must free it; null means failure.
SDL_Surface* OffscreenTarget::ReadPixels() const {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
        0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // A screenshot is opaque, whatever the target kept in its alpha channel.
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, as they may be padded. RGBA32 puts the bytes in the order R,
        // G, B, A on every machine, so alpha is the fourth.
        auto* row = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width_; ++x)
            row[x * 4 + 3] = 255;
    }
    return out;
}

namespace {

// PNG bytes gathered in memory, so the file can be written and checked as a whole.
SDL_RWops* MemoryWriter(std::string* bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the pointer is kept, so the string must outlive the writer.
    rw->hidden.unknown.data1 = bytes;
    rw->size = [](SDL_RWops* r) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
        // Only "where am I" is answered: the writer appends.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts items, not bytes; returning n reports that everything was written.
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(r->hidden.unknown.data1)
            ->append(static_cast<const char*>(p), size * n);
        return n;
    };
    // Frees the writer only; the string with the bytes stays with the caller.
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

}  // namespace

bool OffscreenTarget::SavePng(const std::string& file, std::string* error) const {
    auto fail = [&](const std::string& why) {
        Log("Screenshot: " + why);
        if (error)
            *error = why;
        return false;
    };
    SDL_Surface* s = ReadPixels();
    if (!s)
        return fail(std::string("cannot read the pixels (") + SDL_GetError() + ")");
    std::string png;
    SDL_RWops* rw = MemoryWriter(&png);
    // The 1 makes the encoder close the writer, so it is not closed here. A null writer counts as
    // a failed encoding.
    const bool encoded = rw && IMG_SavePNG_RW(s, rw, 1) == 0;
    // Freed before the result is checked, so that both outcomes release it.
    SDL_FreeSurface(s);
    if (!encoded)
        return fail(std::string("cannot encode the picture (") + IMG_GetError() + ")");
    std::string why;
    if (!WriteWholeFile(file, png, &why))
        return fail(file + ": " + why);
    return true;
}

}  // namespace platform::sdl
