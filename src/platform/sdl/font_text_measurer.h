#pragma once
// The UI's text measurer backed by the fonts the renderer draws with, so layout (preferred
// sizes, the input field's caret) matches what appears. For the one world of the game's main
// thread: SDL_ttf is not shared across threads.

#include <memory>

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/ui/text_measurer.h"

namespace platform::sdl {

class FontTextMeasurer : public TextMeasurer {
  public:
    explicit FontTextMeasurer(std::vector<std::string> fontDirs = {});
    Vec2 Measure(std::string_view text, float fontSize, bool bold, float wrapWidth) const override;
    float LineHeight(float fontSize) const override;
    bool ok() const { return fonts_->ok(); }

  private:
    SdlLibraries libraries_;
    std::unique_ptr<FontLibrary> fonts_;  // its caches fill as texts are measured
};

// Installs a FontTextMeasurer while it lives, then restores the approximation.
class ScopedFontMeasurer {
  public:
    explicit ScopedFontMeasurer(std::vector<std::string> fontDirs = {});
    ~ScopedFontMeasurer();
    ScopedFontMeasurer(const ScopedFontMeasurer&) = delete;
    ScopedFontMeasurer& operator=(const ScopedFontMeasurer&) = delete;
};

}  // namespace platform::sdl
