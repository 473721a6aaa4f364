#pragma once
// Where the game scene reports that the player did what a lesson asked, and asks whether a
// lesson lets a tap through to the board (TutorialManager, a layer above). Without one, nothing
// answers: the reports go nowhere and every tap reaches the board.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class TutorialReports : public platform::ProvidedInterface<TutorialReports> {
  public:
    // Finishes lesson num; a lesson already finished, or never shown, ignores it.
    virtual void ObjectiveCompleted(int num) = 0;
    // While a lesson shows, the board takes only the tap the lesson asks for.
    virtual bool AllowsBoardTap() const { return true; }

  protected:
    ~TutorialReports() = default;
};

// Reports to the scene's lessons, if it has any.
inline void ReportObjectiveCompleted(int num) {
    if (TutorialReports* lessons = TutorialReports::Instance())
        lessons->ObjectiveCompleted(num);
}

// True unless a lesson on show keeps the board from taking a tap.
inline bool LessonsAllowBoardTap() {
    const TutorialReports* lessons = TutorialReports::Instance();
    return !lessons || lessons->AllowsBoardTap();
}

}  // namespace bonbrio
