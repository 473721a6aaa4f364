/*
 * Estimates the size of a text from fixed character widths and picks the measurer that callers
 * get. Measuring walks the code points once, gathering a word and the spaces before it, and places
 * the word when a space, a newline, the end of the text or an overlong word closes it. The widest
 * line and the line count then give the size. The estimate serves when no other measurer is
 * installed.
 */
#include "platform/ui/text_measurer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/utf8.h"

namespace platform {

namespace {

using Installed = WorldHook<struct TextMeasurerTag, std::shared_ptr<const TextMeasurer>>;

// Advance of one code point as a fraction of the font size.
float Advance(std::string_view cp, bool bold) {
    // Digits, most lowercase letters and code points of several bytes keep this middle width.
    float a = 0.56f;
    if (cp.size() == 1) {
        const char c = cp[0];
        if (c == ' ')
            a = 0.30f;
        else if (std::string_view("il.,:;'!|").find(c) != std::string_view::npos)
            a = 0.28f;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
            a = 0.85f;
        else if (c >= 'A' && c <= 'Z')
            a = 0.66f;
    }
    return bold ? a * 1.08f : a;
}

// The pieces are views into s, so s must outlive them. Each step takes at least one byte, so
// malformed input cannot stall the loop.
std::vector<std::string_view> CodePoints(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

Vec2 ApproximateTextMeasurer::Measure(std::string_view text, float fontSize, bool bold,
                                      float wrapWidth) const {
    if (text.empty())
        return {0, 0};
    const float limit = wrapWidth > 0 ? wrapWidth : 1e30f;
    float widest = 0;
    int lines = 1;
    float line = 0;    // width of the current line
    float word = 0;    // width of the word being read (not yet placed)
    float spaces = 0;  // spaces between the line and that word
    auto placeWord = [&] {
        // With limit 10, a line of 6, a space of 1 and a word of 4 make 11, so the line closes at
        // 6 and the word opens the next at 4, its space dropped. The first word on a line is
        // placed even when it does not fit.
        if (line > 0 && line + spaces + word > limit) {
            widest = std::max(widest, line);
            ++lines;
            line = word;
        } else {
            line += spaces + word;
        }
        word = spaces = 0;
    };
    for (std::string_view cp : CodePoints(text)) {
        if (cp == "\n") {
            placeWord();
            widest = std::max(widest, line);
            ++lines;
            line = 0;
            continue;
        }
        const float a = Advance(cp, bold) * fontSize;
        if (cp == " ") {
            // The finished word is placed before the new space is counted, since spaces holds the
            // gap in front of the next word. Several spaces in a row add up.
            if (word > 0)
                placeWord();
            spaces += a;
            continue;
        }
        // A word wider than the line is broken between characters.
        if (word + a > limit && word > 0) {
            // With limit 10, a word at 8 and a character of 3, the 8 is placed and its line
            // closed, and the character starts a new word. Requiring word > 0 lets a single
            // character wider than the limit stand without looping or adding an empty line.
            placeWord();
            widest = std::max(widest, line);
            ++lines;
            line = 0;
        }
        word += a;
    }
    placeWord();
    widest = std::max(widest, line);
    return {widest, lines * LineHeight(fontSize)};
}

const TextMeasurer& CurrentTextMeasurer() {
    static const ApproximateTextMeasurer approximation;
    // The reference returned carries no ownership, so fetch it anew rather than keep it across a
    // change of measurer.
    const auto* m = Installed::Get();
    return m ? **m : approximation;
}

void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    Installed::SetForThread(std::move(measurer));
}

void SetTextMeasurer(World& world, std::shared_ptr<const TextMeasurer> measurer) {
    Installed::Set(world, std::move(measurer));
}

}  // namespace platform
