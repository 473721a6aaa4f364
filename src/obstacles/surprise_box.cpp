#include "obstacles/surprise_box.h"

#include "board/play_loop.h"
#include "platform/core/world.h"

namespace bonbrio {

void SurpriseBox::HitSurpriseBox(bool directHit, ShapeType st, float pre, float post) {
    PlayLoop* gm = PlayLoop::Instance();
    if (!gm)
        return;
    if (!directHit && lastDestroyWaveID == gm->DestroyWaveID())
        return;
    lastDestroyWaveID = gm->DestroyWaveID();
    if (!directHit && static_cast<int>(st) != static_cast<int>(surpriseBoxType))
        return;

    gm->Shapes().SetPlaceStatus(row, column, PlaceStatus::Empty);
    const int index = world().random().Range(0, static_cast<int>(surpriseTypeCodes.size()));
    // The new piece takes the cell at once; the box fades away under it.
    gm->CreateShape(row, column, surpriseTypeCodes[index]);
    Destroy(pre, post, false);
}

}  // namespace bonbrio
