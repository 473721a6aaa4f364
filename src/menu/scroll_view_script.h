#pragma once
// The map's scroll view: centres the map on a level button and holds it still while the
// avatar walks.

#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"

namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace bonbrio {

class ScrollViewScript : public platform::SingletonBehaviour<ScrollViewScript> {
  public:
    platform::Ref<platform::ScrollRect> scrollRect;  // vertical
    // The visible window of the map; its centre is where centring puts a button.
    platform::Ref<platform::RectTransform> _MaskTransform;

    // Scrolls at once so the target's centre is at the window's centre, as far as the map's
    // ends allow.
    void CenterOnItem(platform::RectTransform* target);
    // Stops the map where it is and lets it scroll again after stopTime seconds.
    void StopScrollRect(float stopTime);
    // The world point of the centre of the target's rectangle.
    static platform::Vec3 GetWidgetWorldPoint(const platform::RectTransform* target);

  private:
    platform::Routine _StopScrollRect(float stopTime);
    int stops_ = 0;
};

}  // namespace bonbrio
