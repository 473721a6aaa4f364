#pragma once
// Keeps the shown children of an object in one row, centred on it: a row of goal icons whose
// count depends on the level. Laid out late in every frame, so a child shown or hidden during
// the frame is in place when the frame is drawn.

#include "platform/core/component.h"

namespace bonbrio::kit {

class CentredRow : public platform::Component {
  public:
    float spacing = 150;  // canvas units from one child's centre to the next

    // Places the shown children now (LateUpdate does it every frame).
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace bonbrio::kit
