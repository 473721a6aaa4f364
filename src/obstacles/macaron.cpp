/*
 * Keeps the number of toppings in the topping layer itself: hidden means bare, and otherwise the
 * sprite shown gives the count. HitMacaron decides whether a hit counts, by wave and, for the
 * coloured kind, by colour; TakeHit then steps the sprite down or breaks the piece.
 */
#include "obstacles/macaron.h"

#include <algorithm>

#include "board/game_sounds.h"
#include "board/play_loop.h"
#include "platform/core/game_object.h"

namespace bonbrio {

namespace {

const std::string& CurrentWave() {
    static const std::string none;
    PlayLoop* gm = PlayLoop::Instance();
    return gm ? gm->DestroyWaveID() : none;
}

platform::GameObject* LayerObject(const platform::Ref<platform::SpriteRenderer>& layer) {
    return layer ? layer->gameObject() : nullptr;
}

}  // namespace

void Macaron::SetToppingCount(int cnt) {
    if (cnt <= 0 || !toppingSR)
        return;
    // A file may ask for more toppings than there are looks; the fullest look stands for them.
    cnt = std::min(cnt, static_cast<int>(toppingSprites.size()));
    // Look i stands for i + 1 toppings: a request for 3 shows index 2, and a request for 6 is cut
    // to 4 and shows index 3.
    toppingSR->sprite = toppingSprites[cnt - 1];
    LayerObject(toppingSR)->SetActive(true);
}

int Macaron::ToppingCount() const {
    platform::GameObject* layer = LayerObject(toppingSR);
    if (!layer || !layer->activeSelf() || !toppingSR->sprite)
        return 0;
    for (std::size_t i = 0; i < toppingSprites.size(); ++i)
        if (toppingSprites[i] && toppingSprites[i]->path == toppingSR->sprite->path)
            return static_cast<int>(i) + 1;
    return 0;
}

void Macaron::HitMacaron(bool directHit, ShapeType, float pre, float post) {
    const std::string& wave = CurrentWave();
    // A direct hit skips this test but still records the wave below, so a later strike of the same
    // wave is ignored.
    if (!directHit && lastDestroyWaveID == wave)
        return;
    lastDestroyWaveID = wave;
    TakeHit(pre, post);
}

void Macaron::TakeHit(float pre, float post) {
    if (const int toppings = ToppingCount(); toppings > 0) {
        if (toppings == 1)
            LayerObject(toppingSR)->SetActive(false);
        else
            toppingSR->sprite = toppingSprites[toppings - 2];
        // With 3 toppings the look at index 1 is now showing, so the next ToppingCount gives 2.
        // The cell stays occupied.
        return;
    }
    if (PlayLoop* gm = PlayLoop::Instance())
        gm->Shapes().SetPlaceStatus(row, column, PlaceStatus::Empty);
    PlaySound(GameSounds::breakMacaron, pre);
    Destroy(pre, post, false);
}

void MacaronColored::HitMacaron(bool directHit, ShapeType st, float pre, float post) {
    const std::string& wave = CurrentWave();
    if (!directHit && lastDestroyWaveID == wave)
        return;
    // Recorded before the colour test, so a strike of another colour also uses up this wave.
    lastDestroyWaveID = wave;
    // The colour names of both kinds share their numbers.
    if (!directHit && static_cast<int>(st) != static_cast<int>(macaronType))
        return;
    TakeHit(pre, post);
}

}  // namespace bonbrio
