/*
 * Runs the map scene's screens: buttons open and close them, Update turns the back key into
 * closing one of them, and an asynchronous load leads into the game scene. ButtonLevel stores the
 * chosen level in GameController and loads its file, then StartScreenActive fills the start screen
 * from that choice and the player's settings. ButtonPlay begins the load but holds its activation,
 * and _StartScreenPassive releases it. While the load is pending, the play button, the start
 * screen's close button and the back key do nothing.
 */
#include "menu/ui_main_menu.h"

#include "goals/requirements_controller.h"

#include <algorithm>
#include <string>

#include "blast/level_manager.h"
#include "board/constants.h"
#include "board/game_sounds.h"
#include "goals/requirements_controller.h"
#include "menu/menu_panels.h"
#include "menu/ui_side_panel.h"
#include "platform/anim/animator.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "progress/game_controller.h"
#include "progress/user_settings.h"
#include "tutorials/menu_tutorials.h"

namespace bonbrio {

using platform::GameObject;
using platform::Routine;
using platform::Seconds;

namespace {

constexpr const char* kGameScene = "GameScene";
constexpr const char* kBoosterLesson = "booster";

bool Shown(const platform::Ref<GameObject>& o) {
    return o && o->activeSelf();
}

// Shown, and not inside a parent that hides it.
bool Visible(const platform::Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

void Hide(const platform::Ref<GameObject>& o) {
    if (o)
        o->SetActive(false);
}

platform::Image* ParentImage(const platform::Ref<GameObject>& lock) {
    GameObject* parent = lock ? lock->parent() : nullptr;
    return parent ? parent->GetComponent<platform::Image>() : nullptr;
}

}  // namespace

// The background sprites must be stored before ShowUnlockedBoosterLook first swaps one, or the
// locked look would be kept as the unlocked one.
void UIMainMenu::Start() {
    UserSettings::SetCoinBalanceHook(this, [this] { UpdateCoinTexts(); });
    // The booster buttons' backgrounds as the scene has them: their unlocked look.
    for (int i = 0; i < kStartBoosters; ++i)
        if (const platform::Image* bg = ParentImage(startBoosterLockImages[i]))
            unlockedBoosterBG_[i] = bg->sprite;

    if (panels)
        panels->OfferRatePanel();
    UpdateCoinTexts();
}

void UIMainMenu::OnDestroy() {
    // A load left pending would keep the game scene waiting for a menu that is gone.
    if (ao && !ao->isDone())
        ao->allowSceneActivation = true;
}

void UIMainMenu::UpdateCoinTexts() {
    const UserSettings* settings = UserSettings::Instance(world());
    // A world without settings shows a balance of 0.
    const std::string balance = std::to_string(settings ? settings->GetCoinCount() : 0);
    if (coinText)
        coinText->text = balance;
    if (iapCoinText)
        iapCoinText->text = balance;
}

void UIMainMenu::ButtonLevel(int levelNo) {
    const UserSettings* settings = UserSettings::Instance(world());
    GameController* run = GameController::Instance(world());
    LevelManager* loader = LevelManager::Instance(world());
    if (!settings || !run || !loader)
        return;
    // Zero is resolved before the clamp, so the stored level is limited too: if there were 500
    // levels, a stored 501 would open as 500, and a levelNo of -3 opens as 1.
    if (levelNo == 0)
        levelNo = settings->GetActiveLevel();
    levelNo = std::clamp(levelNo, 1, static_cast<int>(Constants::NumberOfLevels));
    // LoadLevel() is handed no number and StartScreenActive() reads the level back from the run,
    // so the choice is stored before either call.
    run->SetActiveLevel(levelNo);
    // A level without its file yet is shown, but cannot be played: the record held before
    // belongs to another level.
    levelPlayable_ = loader->LoadLevel();
    StartScreenActive();
    PlaySound(GameSounds::buttonClick, 0);
}

// Switches all the start boosters together: lock, background and count. It shows the count even of
// a picked booster, so StartScreenActive applies the picks after calling this.
void UIMainMenu::ShowUnlockedBoosterLook(bool unlocked) {
    for (int i = 0; i < kStartBoosters; ++i) {
        if (startBoosterLockImages[i])
            startBoosterLockImages[i]->SetActive(!unlocked);
        if (platform::Image* bg = ParentImage(startBoosterLockImages[i]))
            bg->sprite = unlocked ? unlockedBoosterBG_[i] : startBoosterBGLockedSprite;
        if (startBoosterCntTexts[i])
            startBoosterCntTexts[i]->gameObject()->SetActive(unlocked);
    }
}

void UIMainMenu::FillGoals() {
    const LevelManager* loader = LevelManager::Instance(world());
    // Both lists stay empty for a level that cannot be played, which hides all the icons instead
    // of showing goals of the record held before. With two goals and four icons, the first two are
    // filled, if their goals have a picture, and the last two are hidden.
    std::vector<int> types, amounts;
    if (loader && levelPlayable_)
        loader->GetRequirements(types, amounts);
    for (std::size_t i = 0; i < startScreenReqImages.size(); ++i) {
        platform::Image* icon = startScreenReqImages[i].get();
        if (!icon)
            continue;
        GameObject* o = icon->gameObject();
        const platform::SpriteHandle picture =
            i < types.size() && i < amounts.size() ? GoalSprite(types[i], loader) : nullptr;
        o->SetActive(picture != nullptr);
        if (!picture)
            continue;
        icon->sprite = picture;
        if (GameObject* amount = o->Find("Amount"))
            if (auto* text = amount->GetComponent<platform::Text>())
                text->text = std::to_string(amounts[i]);
    }
}

void UIMainMenu::StartScreenActive() {
    const UserSettings* settings = UserSettings::Instance(world());
    const GameController* run = GameController::Instance(world());
    if (!settings || !run || !startScreen)
        return;
    const int level = run->ActiveLevel();
    PlaySound(GameSounds::slideIn, 0);
    // Lets a close that is still waiting notice that the screen was opened again;
    // _StartScreenPassive compares this count before and after its wait.
    ++startScreenShows_;
    startScreen->SetActive(true);
    if (auto* animator = startScreen->GetComponent<platform::Animator>()) {
        // A close trigger still set from an earlier press could shut the reopened screen, so it is
        // cleared before the opening state is played.
        animator->ResetTrigger("Close");
        if (animator->HasState("Open"))
            animator->Play("Open", 0);
    }
    if (startScreenLevelText)
        startScreenLevelText->text = "Level " + std::to_string(level);

    // Two stars earned switch on indices 0 and 1 and switch off index 2.
    const int stars = settings->GetNumberOfStars(level);
    for (int i = 0; i < 3; ++i)
        if (startScreenStars[i])
            startScreenStars[i]->SetActive(i < stars);

    // The chosen level decides the lock, not the player's highest one: replaying a level below the
    // unlock level shows the boosters locked even to a player who is past it.
    const int unlock = Constants::StartBoosterUnlockLevel;
    if (level < unlock) {
        ShowUnlockedBoosterLook(false);
    } else {
        ShowUnlockedBoosterLook(true);
        for (int i = 0; i < kStartBoosters; ++i)
            if (startBoosterCntTexts[i])
                startBoosterCntTexts[i]->text = std::to_string(settings->GetStartBoosterCount(i));
        // The lesson is only marked seen when there is a lesson to show.
        if (settings->GetActiveLevel() == unlock &&
            !settings->IsMainmenuTutorialSeen(kBoosterLesson) && MenuTutorials::Instance()) {
            StartBoosterTutorial();
            // settings is a pointer to const, so the record is fetched again to be written.
            if (UserSettings* record = UserSettings::Instance(world()))
                record->SetMainmenuTutorialSeen(kBoosterLesson);
        }
    }
    // A pick made earlier and not yet used stays in force: its mark hides the count.
    for (int i = 0; i < kStartBoosters; ++i) {
        const bool picked = run->IsStartBoosterSelected(i);
        if (startBoosterSelectedImages[i])
            startBoosterSelectedImages[i]->SetActive(picked);
        if (picked && startBoosterCntTexts[i])
            startBoosterCntTexts[i]->gameObject()->SetActive(false);
    }

    FillGoals();
    if (startScreenGoals)
        startScreenGoals->SetActive(levelPlayable_);
    if (startScreenPlayButton)
        startScreenPlayButton->SetActive(levelPlayable_);
    if (startScreenComingSoon)
        startScreenComingSoon->SetActive(!levelPlayable_);
}

// Toggles a pick, with the mark and the count taking turns on the button. Picking needs a count
// above zero, while undoing a pick does not look at the count. The lock test uses the chosen
// level, as StartScreenActive does, so the button's look and its effect agree.
void UIMainMenu::ButtonStartBooster(int index) {
    GameController* run = GameController::Instance(world());
    const UserSettings* settings = UserSettings::Instance(world());
    if (!run || !settings || index < 0 || index >= kStartBoosters)
        return;
    if (run->ActiveLevel() < Constants::StartBoosterUnlockLevel) {
        // Shown afresh, so each press shows it for its full time (it hides itself).
        if (unlockBoosterInfoScreen) {
            unlockBoosterInfoScreen->SetActive(false);
            unlockBoosterInfoScreen->SetActive(true);
        }
        return;
    }
    if (run->IsStartBoosterSelected(index)) {
        run->DeselectStartBooster(index);
        if (startBoosterSelectedImages[index])
            startBoosterSelectedImages[index]->SetActive(false);
        if (startBoosterCntTexts[index])
            startBoosterCntTexts[index]->gameObject()->SetActive(true);
    } else {
        if (settings->GetStartBoosterCount(index) <= 0)
            return;
        run->SelectStartBooster(index);
        if (startBoosterSelectedImages[index])
            startBoosterSelectedImages[index]->SetActive(true);
        if (startBoosterCntTexts[index])
            startBoosterCntTexts[index]->gameObject()->SetActive(false);
    }
    PlaySound(GameSounds::buttonClick, 0);
}

void UIMainMenu::ButtonPlay() {
    // One load at a time, and only of a level that has its file.
    if (Loading() || !levelPlayable_ || !Shown(startScreen))
        return;
    // A null operation means no load was started: the start screen stays as it is and play can be
    // pressed again.
    ao = world().scenes().LoadSceneAsync(kGameScene);
    if (!ao)
        return;
    // Held back at once, so the game scene cannot take over before the cover is up. From here on
    // _StartScreenPassive(true) has to release it, or the load would never complete.
    ao->allowSceneActivation = false;
    StartRoutine(_StartScreenPassive(true));
    PlaySound(GameSounds::buttonClick, 0);
}

void UIMainMenu::ButtonStartScreenX() {
    // closing_ keeps a second press during the close from starting another routine, which would
    // send the trigger and play the sounds twice.
    if (!Shown(startScreen) || closing_ || Loading())
        return;
    StartRoutine(_StartScreenPassive(false));
    PlaySound(GameSounds::closePopup, 0);
}

bool UIMainMenu::Loading() const {
    // A finished operation no longer counts, so an old one left in ao does not block a new load.
    return ao && !ao->isDone();
}

// Has two separate endings. With startGame it raises the loading cover and releases the load that
// ButtonPlay put in ao, which must not be null; otherwise it plays the closing animation and hides
// the start screen after kCloseSeconds.
Routine UIMainMenu::_StartScreenPassive(bool startGame) {
    if (startGame) {
        if (!loadingScreen) {
            // With no cover to fade in there is nothing to wait for, and a load left held here
            // would never finish.
            ao->allowSceneActivation = true;
            co_return;
        }
        loadingScreen->SetActive(true);
        if (auto* group = loadingScreen->GetComponent<platform::CanvasGroup>())
            group->alpha = 0;
        // The callback holds the load weakly and does not capture the menu, so it neither prolongs
        // the operation's life nor touches a menu that is gone. The fade of 0.5 and the hold of
        // 1.0 allow activation after 1.5 seconds, however early the scene is ready.
        std::weak_ptr<platform::AsyncOperation> load = ao;
        platform::Tweens()
            .NewSequence()
            .Append(platform::Tweens().Fade(loadingScreen.get(), 1, kLoadingFadeSeconds))
            .AppendInterval(kLoadingHoldSeconds)
            .AppendCallback([load] {
                if (auto op = load.lock())
                    op->allowSceneActivation = true;
            });
        co_return;
    }
    PlaySound(GameSounds::slideOut, 0);
    if (auto* animator = startScreen->GetComponent<platform::Animator>())
        animator->SetTrigger("Close");
    // The tutorial moves on only while the player's highest level is the unlock level, the same
    // test that lets the booster lesson start.
    if (const UserSettings* settings = UserSettings::Instance(world());
        settings && settings->GetActiveLevel() == Constants::StartBoosterUnlockLevel)
        ContinueMenuTutorial();
    closing_ = true;
    // Closed at count 3 and reopened within 0.7 seconds, the screen has count 4 when the routine
    // wakes; 3 and 4 differ, so it is not hidden.
    const int shows = startScreenShows_;
    co_await Seconds(kCloseSeconds);
    closing_ = false;
    // Opened again meanwhile: it stays.
    if (shows == startScreenShows_)
        Hide(startScreen);
}

void UIMainMenu::ButtonIap() {
    if (!iapScreen)
        return;
    UpdateCoinTexts();
    iapScreen->SetActive(true);
    PlaySound(GameSounds::buttonClick, 0);
}

void UIMainMenu::ButtonIapScreenX() {
    Hide(iapScreen);
    PlaySound(GameSounds::closePopup, 0);
}

// One press closes at most one thing. The tests run in a fixed order and each returns once it has
// taken the key, so the app goes to the background only when none of them did; a new screen needs
// its place in this order.
void UIMainMenu::Update() {
    if (!world().input().BackPressed())
        return;
    // The cover takes everything while the level loads behind it.
    if (Loading() || Shown(loadingScreen))
        return;
    if (Shown(iapScreen)) {
        ButtonIapScreenX();
        return;
    }
    // A start screen still playing its close counts as shown, so a press in that time is used up
    // here and does not reach the screens below or the background call.
    if (Shown(startScreen)) {
        ButtonStartScreenX();
        return;
    }
    // The settings screen, and any small panel opened from it or over the map (the support
    // form, the rate panel, the social screens): the back key closes the top one rather than
    // sending the game away with a form open.
    if (panels && panels->CloseTopScreen())
        return;
    // The first of these found on show is closed; another one behind it needs its own press.
    for (const auto* screen : {&candyWheelScreen, &chestOpenScreen, &chestCloseScreen})
        if (Shown(*screen)) {
            PlaySound(GameSounds::closePopup, 0);
            Hide(*screen);
            return;
        }
    // The side panel closes itself on this key; the game stays.
    if (sidePanel && sidePanel->TookBackKeyThisFrame())
        return;
    ++backgroundRequests_;
    platform::MoveAppToBackground();
}

std::vector<std::string> UIMainMenu::ShownScreens() const {
    std::vector<std::string> shown;
    const std::pair<const platform::Ref<GameObject>*, const char*> screens[] = {
        {&startScreen, "StartScreen"},
        {&unlockBoosterInfoScreen, "UnlockBoosterInfoScreen"},
        {&iapScreen, "IAPScreen"},
        {&loadingScreen, "LoadingScreen"},
        {&candyWheelScreen, "CandyWheelScreen"},
        {&chestOpenScreen, "ChestOpenScreen"},
        {&chestCloseScreen, "ChestCloseScreen"},
    };
    // Tests Visible() where the back key tests Shown(): a screen switched on under a hidden parent
    // is left out of this list.
    for (const auto& [screen, name] : screens)
        if (Visible(*screen))
            shown.emplace_back(name);
    if (panels)
        for (std::string& name : panels->ShownScreens())
            shown.push_back(std::move(name));
    if (sidePanel && sidePanel->PanelOpen())
        shown.emplace_back("SidePanel");
    if (Visible(inviteCoinScreen))
        shown.emplace_back("CollectInviteCoinScreen");
    if (Visible(termsScreen))
        shown.emplace_back("TermsScreen");
    return shown;
}

}  // namespace bonbrio
