#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace platform::sdl {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, Path path) {
    if (width <= 0 || height <= 0) {
        Log("Offscreen: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget(width, height));
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool windowed = path == Path::Any && driver && std::strcmp(driver, "offscreen") == 0 &&
                          !PreferSoftwareRenderer();
    if (windowed && t->OpenWindowed())
        return t;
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
    if (target_ && SDL_SetRenderTarget(renderer_, target_) == 0)
        return true;
    if (target_)
        SDL_DestroyTexture(target_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    target_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    video_.reset();
    return false;
}

bool OffscreenTarget::OpenSoftware() {
    video_ = std::make_unique<SdlLibraries>();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log(std::string("Offscreen: cannot make a software renderer (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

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
        auto* row = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < width_; ++x)
            row[x * 4 + 3] = 255;
    }
    return out;
}

bool OffscreenTarget::SavePng(const std::string& file) const {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        Log(std::string("Screenshot: cannot read the pixels (") + SDL_GetError() + ")");
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok)
        Log("Screenshot: cannot write " + file + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform::sdl
