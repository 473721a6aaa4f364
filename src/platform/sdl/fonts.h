#pragma once
// The game's two faces (DejaVu Sans and DejaVu Sans Bold) at any pixel size, and the line
// layout shared by drawing and measuring, so a text measured for the UI is drawn the same way.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class FontLibrary {
  public:
    // Looks for the font files in `searchDirs` first (e.g. a resource root's Fonts/), then in
    // the system's DejaVu folder.
    explicit FontLibrary(std::vector<std::string> searchDirs = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font file was found (texts are then not drawn; logged once).
    bool ok() const { return !regularFile_.empty(); }

    // A font `pixelSize` pixels high (em), with an outline of `outline` pixels; owned here.
    TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    // Lines of `text` as drawn: split at newlines, then wrapped at spaces to fit `wrapWidth`
    // pixels (0 = no wrapping); a word longer than a line is broken between characters.
    std::vector<std::string> Layout(TTF_Font* font, const std::string& text, int wrapWidth);
    int LineWidth(TTF_Font* font, const std::string& line);

    // Size in pixels of the laid-out text block.
    Vec2 Measure(const std::string& text, float pixelSize, bool bold, float wrapWidth);

  private:
    std::string regularFile_, boldFile_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    bool warned_ = false;
};

// Pixel size actually used for a requested size.
int FontPixels(float size);

}  // namespace platform::sdl
