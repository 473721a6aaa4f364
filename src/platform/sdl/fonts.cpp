/*
 * Finds the font files once, opens a font for each size, weight and outline on first request, and
 * breaks text into lines with the widths those fonts report. Measure rounds its size with
 * FontPixels, takes a font from Get, splits the text with Layout and adds up the result. Get's
 * cache owns the fonts until the library is destroyed, so a pointer it returned must not be closed
 * by the caller or kept longer than the library.
 */
#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"

namespace platform::sdl {

namespace {

const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

std::string FindFont(const std::vector<std::string>& dirs, const char* name) {
    std::error_code ec;
    for (const auto& d : dirs) {
        std::filesystem::path p = std::filesystem::path(d) / name;
        // The error_code overload does not throw: a folder that is absent or unreadable just fails
        // the test, and the next one is tried.
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

// Byte length of the UTF-8 sequence starting with `c` (1 for stray continuation bytes).
std::size_t Utf8Length(unsigned char c) {
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

int FontPixels(float size) {
    // Written as a negation so that NaN also ends up at 1, along with zero and negative sizes.
    if (!(size > 1))
        return 1;
    return std::min(512, static_cast<int>(std::lround(size)));
}

FontLibrary::FontLibrary(std::vector<std::string> searchDirs) {
    // Added last, so a font in the caller's folders wins over the system's.
    searchDirs.push_back(kSystemFontDir);
    regularFile_ = FindFont(searchDirs, "DejaVuSans.ttf");
    boldFile_ = FindFont(searchDirs, "DejaVuSans-Bold.ttf");
    // Without a bold file, bold text is drawn in the regular face; ok() therefore needs to look at
    // the regular file alone.
    if (boldFile_.empty())
        boldFile_ = regularFile_;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outline) {
    // The outline is part of the key because SDL_ttf stores it in the font itself; changing it on
    // a shared font would alter the other users' text.
    auto key = std::make_tuple(pixelSize, bold, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = nullptr;
    const std::string& file = bold ? boldFile_ : regularFile_;
    if (!file.empty())
        f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0)
            TTF_SetFontOutline(f, outline);
    } else if (!warned_) {
        warned_ = true;
        Log("Fonts: DejaVu Sans not found (install fonts-dejavu-core); texts are not drawn");
    }
    // A failed open is stored too, as null, so the file is not tried again for the same key.
    fonts_[key] = f;
    return f;
}

int FontLibrary::LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

std::vector<std::string> FontLibrary::Layout(TTF_Font* font, const std::string& text,
                                             int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Each pass takes one paragraph and adds at least one line, even an empty one: "a\n\nb"
        // gives "a", "" and "b", and a final newline gives an empty last line.
        const std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!para.empty() && para.back() == '\r')
            para.pop_back();
        if (wrapWidth <= 0 || LineWidth(font, para) <= wrapWidth) {
            lines.push_back(std::move(para));
        } else {
            // Greedy: as many words as fit; an over-long word is cut between characters.
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t j = para.find(' ', i);
                if (j == std::string::npos)
                    j = para.size();
                std::string word = para.substr(i, j - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With room for 10 characters of equal width, "one two three" first grows to "one
                // two"; adding "three" would make 13, so "one two" is stored and "three" starts
                // the next line.
                if (LineWidth(font, candidate) <= wrapWidth) {
                    line = std::move(candidate);
                } else if (!line.empty() && LineWidth(font, word) <= wrapWidth) {
                    lines.push_back(std::move(line));
                    line = std::move(word);
                } else {
                    // Reached only when the word alone is wider than the limit. The line so far is
                    // closed first, so the word's pieces start on a fresh line.
                    if (!line.empty()) {
                        lines.push_back(std::move(line));
                        line.clear();
                    }
                    std::size_t k = 0;
                    while (k < word.size()) {
                        std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(word[k])),
                                                   word.size() - k);
                        std::string next = line + word.substr(k, len);
                        // A line takes at least one character even if that is too wide by itself;
                        // otherwise the loop would add empty lines without advancing. The last
                        // piece stays in line, so the following word can still join it.
                        if (!line.empty() && LineWidth(font, next) > wrapWidth) {
                            lines.push_back(std::move(line));
                            line = word.substr(k, len);
                        } else {
                            line = std::move(next);
                        }
                        k += len;
                    }
                }
                // Steps over the space, which is put back only when another word joins the same
                // line; no space is left at a wrap point.
                i = j + 1;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

Vec2 FontLibrary::Measure(const std::string& text, float pixelSize, bool bold, float wrapWidth) {
    TTF_Font* font = Get(FontPixels(pixelSize), bold);
    if (!font || text.empty())
        return {};
    auto lines = Layout(font, text, wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0);
    int w = 0;
    for (const auto& l : lines)
        w = std::max(w, LineWidth(font, l));
    const int skip = TTF_FontLineSkip(font);
    // Layout returns at least one line, so the subtraction cannot wrap around. Three lines with a
    // skip of 14 and a font height of 15 take 14 * 2 + 15 = 43 pixels.
    const int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return {static_cast<float>(w), static_cast<float>(height)};
}

}  // namespace platform::sdl
