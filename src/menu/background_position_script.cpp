/*
 * Places the backdrop once at start, lowering its y in proportion to the level and keeping x and
 * z.
 */
#include "menu/background_position_script.h"

#include "board/constants.h"
#include "platform/core/game_object.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"

namespace bonbrio {

float BackgroundPositionScript::PositionFor(int level) {
    // The cast comes before the division, so fractions survive. Level 0 gives -1, and a level
    // equal to NumberOfLevels gives -88 - 1 = -89.
    return static_cast<float>(level * -88) / static_cast<float>(Constants::NumberOfLevels) - 1;
}

void BackgroundPositionScript::Start() {
    int level = 0;
    if (const GameController* run = GameController::Instance(world()))
        level = run->ActiveLevel();
    // Before any level was chosen this run, the scenery of the player's progress.
    if (level <= 0)
        if (const UserSettings* settings = UserSettings::Instance(world()))
            level = settings->GetActiveLevel();
    platform::Vec3 p = gameObject()->position();
    p.y = PositionFor(level);
    gameObject()->SetPosition(p);
}

}  // namespace bonbrio
