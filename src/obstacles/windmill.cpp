/*
 * Answers hits by a colour: each colour it knows shows its wing, and the mill is destroyed once no
 * wing is left hidden. The wings' active flags are the only record of progress, so HitWindmill
 * shows a wing first and then counts them anew.
 */
#include "obstacles/windmill.h"

#include "board/game_sounds.h"
#include "board/play_loop.h"

namespace bonbrio {

int Windmill::WingIndex(ShapeType st) {
    switch (st) {
        case ShapeType::Blue:
            return 0;
        case ShapeType::Green:
            return 1;
        case ShapeType::Orange:
            return 2;
        case ShapeType::Purple:
            return 3;
        case ShapeType::Red:
            return 4;
        default:
            return -1;
    }
}

bool Windmill::WingShown(int index) const {
    const platform::GameObject* wing = wings[index].get();
    return wing && wing->activeSelf();
}

std::vector<int> Windmill::ShownWings() const {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(wings.size()); ++i)
        if (WingShown(i))
            shown.push_back(i);
    return shown;
}

void Windmill::HitWindmill(ShapeType st, float pre, float post) {
    const int index = WingIndex(st);
    if (index < 0)
        return;
    if (!WingShown(index)) {
        // A colour whose wing already shows skips the spin but still goes on to the count below.
        StartRoutine(_Spin());
        if (platform::GameObject* wing = wings[index].get())
            wing->SetActive(true);
    }
    if (ShownWings().size() < wings.size())
        return;
    if (PlayLoop* gm = PlayLoop::Instance())
        gm->Shapes().SetPlaceStatus(row, column, PlaceStatus::Empty);
    Destroy(pre, post, false);
}

platform::Routine Windmill::_Spin() {
    PlaySound(GameSounds::windMill, 0);
    for (int quarter = 0; quarter < 40; ++quarter) {
        // 40 steps of -90 make -3600 degrees, so the mill ends at the angle it started from.
        gameObject()->SetLocalRotation(gameObject()->localRotation() - 90);
        co_await platform::EndOfFrame();
    }
}

}  // namespace bonbrio
