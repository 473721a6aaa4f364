#pragma once
// How big a text is when set. Layout asks this (preferred sizes, the input field's caret); the
// SDL backend installs a measurer backed by its fonts, headless runs use the approximation.

#include <memory>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width and height of `text` at `fontSize`, in the units of fontSize. Lines break at '\n'
    // and, when wrapWidth is above zero, between words so no line is wider than wrapWidth (a
    // word longer than that is broken between characters).
    virtual Vec2 Measure(std::string_view text, float fontSize, bool bold,
                         float wrapWidth) const = 0;
    // Height of one line at fontSize.
    virtual float LineHeight(float fontSize) const = 0;
};

// Fixed advances per character class: close enough to a sans-serif font for layout tests.
class ApproximateTextMeasurer : public TextMeasurer {
  public:
    Vec2 Measure(std::string_view text, float fontSize, bool bold, float wrapWidth) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.15f; }
};

class World;

// The measurer in use: the current world's, else the calling thread's, else the approximation.
// A measurer is asked only from the thread that installed it.
const TextMeasurer& CurrentTextMeasurer();
// For the calling thread; null restores the approximation.
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
// For one world.
void SetTextMeasurer(World& world, std::shared_ptr<const TextMeasurer> measurer);

}  // namespace platform
