/*
 * Takes hits on a candy: while the wrapper shows, a hit swaps it for the bare candy and stops
 * there; otherwise the cell is emptied and the candy destroyed.
 */
#include "obstacles/wrapped_candy.h"

#include "board/game_sounds.h"
#include "board/play_loop.h"

namespace bonbrio {

void WrappedCandy::HitWrappedCandy(bool directHit, float pre, float post) {
    PlayLoop* gm = PlayLoop::Instance();
    if (!gm)
        return;
    if (!directHit && lastDestroyWaveID == gm->DestroyWaveID())
        return;
    // Recorded for direct hits too, so an indirect hit later in the same wave is ignored.
    lastDestroyWaveID = gm->DestroyWaveID();
    if (IsWrapped()) {
        wrap->SetActive(false);
        if (candy)
            candy->SetActive(true);
        PlaySound(GameSounds::wrappedCandyUnwrap, 0);
        return;
    }
    gm->Shapes().SetPlaceStatus(row, column, PlaceStatus::Empty);
    PlaySound(GameSounds::wrappedCandyDestroy, pre);
    Destroy(pre, post, false);
}

}  // namespace bonbrio
