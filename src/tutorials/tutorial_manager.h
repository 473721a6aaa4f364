#pragma once
// The game scene's lessons. A level that teaches something the player has not yet seen dims the
// board and the interface with two overlays, brings what the lesson is about (cells, a booster,
// an ability box) in front of them, shows the lesson's message and points at the target with the
// hand, or at the goals with the bouncing arrow. A lesson ends with the message's continue
// button or when the game reports that the player did what was asked (a tap, a booster tap, an
// ability used); it is then stored as seen, so every lesson shows once per player. Lessons are
// numbered 1-31: the number keys the message, the cells and the stored flag. While a lesson
// shows, the board takes only the tap it asks for.

#include <array>
#include <map>
#include <string>

#include "abilities/ability_controller.h"
#include "abilities/tutorial_reports.h"
#include "board/shapes_array.h"
#include "platform/core/life.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/singleton_behaviour.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/lift.h"

namespace bonbrio {

class TutorialManager : public platform::SingletonBehaviour<TutorialManager>,
                        public TutorialReports {
  public:
    using platform::SingletonBehaviour<TutorialManager>::Instance;
    static constexpr int kLessonCount = 31;
    // Where the hand stands from the point it shows: its fingertip lies on the point.
    static constexpr platform::Vec2 kHandOffset{0.22f, -1.6f};
    static constexpr float kHighlightDepth = -8;
    static constexpr float kHandDepth = -9;

    enum class Step { Board, Ability };
    // The lesson a level starts with, if any.
    struct Opening {
        int lesson = 0;  // 0: the level has none
        Step step = Step::Board;
        bool continueButton = false;
    };
    static Opening LessonOfLevel(int level);
    // The lesson's text and the cells it brings forward (row, column); empty for an unknown one.
    static const std::string& Message(int lesson);
    static const CellList& Cells(int lesson);
    // Lessons that end with the continue button.
    static bool HasContinueButton(int lesson);
    // Each ability has two lessons from 11 on: the one that introduces it (with the continue
    // button) and, right after it, the one that waits for its use.
    static constexpr int kFirstAbilityLesson = 11;
    static constexpr int IntroLessonOf(int ability) { return kFirstAbilityLesson + 2 * ability; }
    static constexpr int AbilityOfLesson(int lesson) { return (lesson - kFirstAbilityLesson) / 2; }

    // Scene references, set by the scene; any may be missing.
    platform::Ref<platform::GameObject> canvasRT;
    platform::Ref<platform::GameObject> girlRibbon;
    platform::Ref<platform::GameObject> abilityButtonsParent;
    std::array<platform::Ref<platform::GameObject>, AbilityController::kAbilityCount>
        abilityButtons;
    std::string tutorialOverlaySpriteTemplate;  // world object, made at its own place
    std::string tutorialOverlayUITemplate;      // canvas object, made under canvasRT
    platform::Ref<platform::GameObject> tutorialMessageBox;
    platform::Ref<platform::Text> tutorialMessageText;
    platform::Ref<platform::RectTransform> tutorialMessageTextRT;
    platform::Ref<platform::GameObject> continueButton;
    platform::Ref<platform::GameObject> quitScreen;
    platform::Ref<platform::GameObject> requirementsRT;
    std::string handTemplate;  // canvas object, made under canvasRT
    platform::Ref<platform::GameObject> arrow;

    TutorialManager();

    void ObjectiveCompleted(int num) override;
    bool AllowsBoardTap() const override;
    void ButtonContinue();

    // The lesson whose message shows now, 0 while none does, and its text.
    int ShownLesson() const { return shown; }
    std::string ShownMessage() const;
    // The ability whose use the shown lesson waits for, -1 when it waits for none.
    int AwaitedAbility() const;
    // The world point the hand stands at (its fingertip lies kHandOffset above and left of it);
    // null while no hand is shown.
    platform::GameObject* Hand() const { return hand.get(); }
    platform::Vec3 HandWorldPosition() const { return handAt; }
    platform::GameObject* OverlaySprite() const { return overlaySprite.get(); }
    platform::GameObject* OverlayUI() const { return overlayUI.get(); }

    void Start() override;

  private:
    platform::Routine _Combo(int messageNo, bool contButtonActive);
    void PowerUpTutorialPart1(int messageNo);
    void PowerUpTutorialPart2(int messageNo);
    platform::Routine _Tutorial2();
    platform::Routine _TutorialBooster(int tutNo);

    void OpenOverlays();
    void ShowOverlays(bool shown);
    // Shows the box in front of everything but the quit dialog, with the lesson's text and,
    // for a lesson that ends with it, the continue button under the text.
    void ShowMessageBox(int messageNo, bool reorder);
    void TextLayout(bool withButton);
    void PlaceMessageBox(float screenHeightShare);
    void Highlight(int row, int column);
    // Puts the pieces brought forward back among the others.
    void LowerHighlighted();
    void PlaceHand(platform::Vec3 point);
    void RemoveHand();
    void RaiseAbilityButton(int ability);
    void PutBackAbilityButton(int ability);
    bool Seen(int num) const;

    std::array<bool, kLessonCount + 1> isCompleted{};
    platform::Ref<platform::GameObject> overlaySprite;
    platform::Ref<platform::GameObject> overlayUI;
    platform::Ref<platform::GameObject> hand;
    platform::Vec3 handAt{};
    int shown = 0;
    int girlRibbonIndex = -1;  // its place before the lessons moved it
    std::vector<platform::Ref<platform::GameObject>> highlighted;
    // Where a raised ability box belongs.
    std::array<kit::WidgetPlace, AbilityController::kAbilityCount> buttonPlaces{};
};

}  // namespace bonbrio
