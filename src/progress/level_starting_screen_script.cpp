/*
 * Plays the intro card as one timed routine: slide in, hold, slide out, hide. The waits do not
 * look at the clips' real lengths, so the card hides after 1.6 + 0.6 = 2.2 seconds even without an
 * animation player.
 */
#include "progress/level_starting_screen_script.h"

#include "board/game_sounds.h"
#include "platform/anim/animation_player.h"
#include "platform/core/game_object.h"

namespace bonbrio {

void LevelStartingScreenScript::Start() {
    StartRoutine(_Show());
}

platform::Routine LevelStartingScreenScript::_Show() {
    gameObject()->SetActive(true);
    auto* player = gameObject()->GetComponent<platform::AnimationPlayer>();
    if (player)
        player->SetAnimation(0, kInClip, false);
    PlaySound(GameSounds::slideIn, 0);
    co_await platform::Seconds(kShowSeconds);
    if (player)
        player->SetAnimation(0, kOutClip, false);
    PlaySound(GameSounds::slideOut, 0.1f);
    co_await platform::Seconds(kOutSeconds);
    gameObject()->SetActive(false);
}

}  // namespace bonbrio
