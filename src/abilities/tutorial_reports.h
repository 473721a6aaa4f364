#pragma once
// Where the game scene reports that the player did what a lesson asked (TutorialManager, a
// layer above). Until a scene holds one, nothing answers and the reports go nowhere.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class TutorialReports : public platform::ProvidedInterface<TutorialReports> {
  public:
    // Finishes lesson num; a lesson already finished, or never shown, ignores it.
    virtual void ObjectiveCompleted(int num) = 0;

  protected:
    ~TutorialReports() = default;
};

// Reports to the scene's lessons, if it has any.
inline void ReportObjectiveCompleted(int num) {
    if (TutorialReports* lessons = TutorialReports::Instance())
        lessons->ObjectiveCompleted(num);
}

}  // namespace bonbrio
