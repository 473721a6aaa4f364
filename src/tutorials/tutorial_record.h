#pragma once
// Which lessons the player has finished, kept in the player's record above (UserSettings in
// progress): each lesson is shown once per player. The map's lessons go by name and compare
// against the player's stored progress.

#include <string>

#include "platform/core/provided_interface.h"

namespace bonbrio {

class TutorialRecord : public platform::ProvidedInterface<TutorialRecord> {
  public:
    virtual bool IsTutorialSeen(int tutNo) const = 0;
    virtual void SetTutorialSeen(int tutNo) = 0;
    virtual bool IsMainmenuTutorialSeen(const std::string& tutName) const = 0;
    virtual void SetMainmenuTutorialSeen(const std::string& tutName) = 0;
    // The furthest level the player may play (1 for a new player).
    virtual int GetActiveLevel() const = 0;

  protected:
    ~TutorialRecord() = default;
};

}  // namespace bonbrio
