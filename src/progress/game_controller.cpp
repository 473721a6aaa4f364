/*
 * Holds the choices that must outlast a scene change, in an object kept across loads, and lends
 * the active level to the board through a function pointer.
 */
#include "progress/game_controller.h"

#include "board/constants.h"

namespace bonbrio {

namespace {

// Looks the controller up on each call and holds no pointer to it, so the board reads 0 instead of
// a dead object when there is none.
int ActiveLevelOfTheRun() {
    GameController* controller = GameController::Instance();
    return controller ? controller->ActiveLevel() : 0;
}

bool IsStartBoosterIndex(int index) {
    return index >= 0 && index < 3;
}

}  // namespace

void GameController::OnSingletonAwake() {
    // The board places every cell by the level being played.
    Constants::SetActiveLevelSource(&ActiveLevelOfTheRun);
}

void GameController::Start() {
    world().time().targetFrameRate = 60;
    world().DontDestroyOnLoad(gameObject());
}

bool GameController::IsStartBoosterSelected(int index) const {
    return IsStartBoosterIndex(index) && startBoosterSelected[index];
}

void GameController::SelectStartBooster(int index) {
    if (IsStartBoosterIndex(index))
        startBoosterSelected[index] = true;
}

void GameController::DeselectStartBooster(int index) {
    if (IsStartBoosterIndex(index))
        startBoosterSelected[index] = false;
}

void GameController::SetContinuePressed() {
    continuePressed = true;
    // Winning level 12 makes this 13. On the last level the former value stays.
    if (activeLevel < Constants::NumberOfLevels)
        continueLevel = activeLevel + 1;
}

}  // namespace bonbrio
