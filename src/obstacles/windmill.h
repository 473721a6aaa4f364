#pragma once
// The colour mill: shows one wing for each group colour beside it (blue, green, orange, purple,
// red; yellow has none) and breaks once all five are shown. Direct hits leave it alone, and
// it never falls.

#include <array>
#include <vector>

#include "board/basic_shape.h"
#include "platform/core/game_object.h"

namespace bonbrio {

class Windmill : public BasicShape {
  public:
    // Set by the template, hidden at the start: 0 blue, 1 green, 2 orange, 3 purple, 4 red.
    std::array<platform::Ref<platform::GameObject>, 5> wings;

    void HitWindmill(ShapeType st, float preBurstDelay, float postBurstDelay);

    // The wing a group colour shows; -1 for yellow and anything that is not a colour.
    static int WingIndex(ShapeType st);
    // Indexes of the wings shown, ascending.
    std::vector<int> ShownWings() const;

  private:
    bool WingShown(int index) const;
    // Ten full turns, a quarter turn per frame.
    platform::Routine _Spin();
};

}  // namespace bonbrio
