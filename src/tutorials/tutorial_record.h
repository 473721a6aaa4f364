#pragma once
// Which lessons the player has finished, kept in the player's record above (UserSettings in
// progress): each lesson is shown once per player.

#include "platform/core/provided_interface.h"

namespace bonbrio {

class TutorialRecord : public platform::ProvidedInterface<TutorialRecord> {
  public:
    virtual bool IsTutorialSeen(int tutNo) const = 0;
    virtual void SetTutorialSeen(int tutNo) = 0;

  protected:
    ~TutorialRecord() = default;
};

}  // namespace bonbrio
