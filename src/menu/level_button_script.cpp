/*
 * Start compares a button's number with the stored current level and dresses it as won, current or
 * locked. The current button also centres the map and either puts the avatar above itself or walks
 * it over, from the spot where the button of the level before has placed it. Two flags on the game
 * controller steer this: one asks for the walk and is cleared when the walk ends, the other asks
 * for the next start screen and is cleared once that has been requested.
 */
#include "menu/level_button_script.h"

#include <algorithm>

#include "board/constants.h"
#include "menu/avatar_script.h"
#include "menu/scroll_view_script.h"
#include "menu/ui_main_menu.h"
#include "platform/core/world.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"

namespace bonbrio {

using platform::Vec3;

namespace {

// The scale of the first canvas of the scene: pixels per canvas unit.
float CanvasScale(platform::World& world) {
    for (const auto& c : platform::CanvasRegistry::Of(world).canvases())
        if (c)
            return c->scaleFactor();
    // With no live canvas, offsets in canvas units are used unscaled.
    return 1;
}

void StartBounce(const platform::Ref<platform::GameObject>& avatar) {
    if (avatar)
        if (auto* script = avatar->GetComponent<AvatarScript>())
            script->Animate();
}

}  // namespace

// A world position, so the rise is multiplied by the canvas scale: at scale 0.5 the avatar stands
// 210 * 0.5 = 105 above the button.
Vec3 LevelButtonScript::AvatarSpot(float scale) const {
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    const Vec3 at = rect ? ScrollViewScript::GetWidgetWorldPoint(rect) : gameObject()->position();
    return at + Vec3{0, kAvatarRise * scale, 0};
}

void LevelButtonScript::Start() {
    image_ = gameObject()->GetComponent<platform::Image>();
    if (platform::GameObject* text = gameObject()->Find("Text"))
        textOutline_ = text->GetComponent<platform::Outline>();
    button_ = gameObject()->GetComponent<platform::Button>();

    const UserSettings* settings = UserSettings::Instance(world());
    GameController* run = GameController::Instance(world());
    // Without settings or a game controller the button keeps its scene look, and look() stays
    // Locked.
    if (!settings || !run)
        return;
    // A stored level out of range still leaves one current button on the map.
    const int active =
        std::clamp(settings->GetActiveLevel(), 1, static_cast<int>(Constants::NumberOfLevels));
    const float scale = CanvasScale(world());

    // With level 7 current, buttons 1 to 6 are won, 7 is current and 8 onwards are locked.
    if (levelNo < active) {
        look_ = Look::Won;
        // The clamp keeps the index inside the four star sprites, whatever number was stored.
        const int stars = std::clamp(settings->GetNumberOfStars(levelNo), 0, 3);
        if (image_)
            image_->sprite = starSprites[static_cast<std::size_t>(stars)];
        if (textOutline_)
            textOutline_->effectColor = outlineColorPink;
        if (button_)
            button_->SetInteractable(true);
        // The level just won: the walk starts here.
        if (active == levelNo + 1 && run->ChangeAvatarPosition() && avatar)
            avatar->SetPosition(AvatarSpot(scale));
    } else if (levelNo == active) {
        look_ = Look::Current;
        if (image_)
            image_->sprite = starSprites[0];
        if (textOutline_)
            textOutline_->effectColor = outlineColorPink;
        if (button_)
            button_->SetInteractable(true);
        auto* rect = gameObject()->GetComponent<platform::RectTransform>();
        if (activeLevelAnim && rect)
            activeLevelAnim->SetPosition(ScrollViewScript::GetWidgetWorldPoint(rect) +
                                         Vec3{kMarkerOffset.x * scale, kMarkerOffset.y * scale, 0});
        if (ScrollViewScript* scroll = ScrollViewScript::Instance(world()))
            scroll->CenterOnItem(rect);
        // After a win the avatar walks here and starts bobbing on arrival; otherwise it is placed
        // at once and bobs straight away.
        if (run->ChangeAvatarPosition()) {
            ChangeAvatarPosition();
        } else {
            if (avatar)
                avatar->SetPosition(AvatarSpot(scale));
            StartBounce(avatar);
        }
        if (run->ContinuePressed())
            StartRoutine(_OpenNewLevelStartScreen());
    } else {
        look_ = Look::Locked;
        if (image_)
            image_->sprite = notPassedSprite;
        if (textOutline_)
            textOutline_->effectColor = platform::Color::Black();
        if (button_)
            button_->SetInteractable(false);
    }
}

void LevelButtonScript::ChangeAvatarPosition() {
    // The hold of 2.5 seconds spans the whole walk: 1 of delay, 1 of movement and 0.5 of rest.
    if (ScrollViewScript* scroll = ScrollViewScript::Instance(world()))
        scroll->StopScrollRect(kScrollHold);
    if (!avatar)
        return;
    // Both stand in the map's content: the walk ends kAvatarRise canvas units above the button,
    // where the idle placement puts the avatar too.
    const Vec3 to = gameObject()->localPosition() + Vec3{0, kAvatarRise, 0};
    // The callback captures the avatar and the world instead of this button, so it needs nothing
    // from the button when it runs.
    platform::Ref<platform::GameObject> who = avatar;
    platform::World* w = &world();
    platform::Tweens()
        .NewSequence()
        .AppendInterval(kWalkDelay)
        .Append(platform::Tweens().LocalMove(avatar.get(), to, kWalkSeconds))
        .AppendInterval(kWalkRest)
        .AppendCallback([who, w] {
            StartBounce(who);
            // Cleared only at the end of the walk. Left set, it would make the next start of the
            // map walk the avatar again.
            if (GameController* run = GameController::Instance(*w))
                run->SetChangeAvatarPosition(false);
        })
        .SetTarget(avatar.get());
}

platform::Routine LevelButtonScript::_OpenNewLevelStartScreen() {
    GameController* run = GameController::Instance(world());
    if (!run)
        co_return;
    // The flag is read before the wait begins, while a pending walk still has it set. The longer
    // wait, 2.5 seconds, equals the length of the walk; without a walk 1 second is enough.
    co_await platform::Seconds(run->ChangeAvatarPosition() ? kContinueAfterWalk
                                                           : kContinueAfterReplay);
    // Not over a screen the map opened on (a lesson's, the rate offer): it opens once the
    // player has closed them.
    platform::World* w = &world();
    // A missing menu also ends the wait, so the routine can't hang on it.
    co_await platform::Until([w] {
        const UIMainMenu* menu = UIMainMenu::Instance(*w);
        return !menu || menu->ShownScreens().empty();
    });
    // Looked up again because the controller may have gone during the waits.
    run = GameController::Instance(world());
    if (!run)
        co_return;
    // The level opened is the one the controller holds, not this button's levelNo. The request is
    // then cleared even if there was no menu, so a later start of the map doesn't repeat it.
    if (UIMainMenu* menu = UIMainMenu::Instance(world()))
        menu->ButtonLevel(run->ContinueLevel());
    run->ResetContinuePressed();
}

}  // namespace bonbrio
