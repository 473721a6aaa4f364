/*
 * Measures text through a FontLibrary and falls back to the approximate measurer when no font file
 * or font is available. ScopedFontMeasurer puts such a measurer in the global slot and clears the
 * slot on destruction, so one that was set earlier does not come back.
 */
#include "platform/sdl/font_text_measurer.h"

#include <SDL_ttf.h>

#include <string>

namespace platform::sdl {

FontTextMeasurer::FontTextMeasurer(std::vector<std::string> fontDirs)
    : fonts_(std::make_unique<FontLibrary>(std::move(fontDirs))) {}

Vec2 FontTextMeasurer::Measure(std::string_view text, float fontSize, bool bold,
                               float wrapWidth) const {
    if (!fonts_->ok())
        return ApproximateTextMeasurer().Measure(text, fontSize, bold, wrapWidth);
    // Measured at the size in canvas units; the renderer draws at that size times the canvas
    // scale, which keeps the proportions.
    return fonts_->Measure(std::string(text), fontSize, bold, wrapWidth);
}

float FontTextMeasurer::LineHeight(float fontSize) const {
    TTF_Font* f = fonts_->ok() ? fonts_->Get(FontPixels(fontSize), false) : nullptr;
    if (!f)
        return ApproximateTextMeasurer().LineHeight(fontSize);
    // The font has a whole pixel size, so its line skip is scaled back to the requested one: 12.4
    // opens at 12, and a skip of 14 becomes 14 * 12.4 / 12, about 14.5.
    return static_cast<float>(TTF_FontLineSkip(f)) * fontSize /
           static_cast<float>(FontPixels(fontSize));
}

ScopedFontMeasurer::ScopedFontMeasurer(std::vector<std::string> fontDirs) {
    SetTextMeasurer(std::make_shared<FontTextMeasurer>(std::move(fontDirs)));
}

ScopedFontMeasurer::~ScopedFontMeasurer() {
    SetTextMeasurer(nullptr);
}

}  // namespace platform::sdl
